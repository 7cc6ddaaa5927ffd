#!/usr/bin/env python3
"""Writes a translation template for the plant catalogue's texts.

Usage: scripts/content-template.py LANGUAGE [FIRST_ID LAST_ID] > template.po

LANGUAGE picks the records its regional list shows (sv: the short list,
de: the medium list). The template holds, once each, every description key,
common-names key, shared description and advice text those records use, with
the English text beside short keys, ready for msgstr to be filled in. FIRST_ID
and LAST_ID narrow it to a range of record ids (the advice texts and shared
descriptions come with the range that starts lowest).
"""
import sys

CATALOGUE = "resources/content/catalogue.txt"


def in_list(language, rid):
    if language == "sv":
        return rid == -11 or rid == 34 or 5 <= rid <= 31 or 1 <= rid <= 4
    if language == "de":
        return not (49 <= rid <= 55) and not (127 <= rid <= 142)
    return True


def parse(path):
    """Records as dicts (fields, plus description_text and names_text) and
    the shared descriptions by level."""
    records, generics = [], {}
    current, body, body_name = None, [], None

    def close_body():
        nonlocal body, body_name
        if body_name is not None:
            current[body_name] = "\n".join(body).rstrip("\n")
        body, body_name = [], None

    for raw in open(path, encoding="utf-8").read().split("\n"):
        if body_name is not None and not raw.startswith("@"):
            body.append(raw)
            continue
        close_body()
        if raw.startswith("@record "):
            current = {"id": int(raw.split()[1])}
        elif raw.startswith("@generic "):
            current = {"generic": raw.split()[1]}
            body_name = "description_text"
        elif raw == "@description":
            body_name = "description_text"
        elif raw == "@names":
            body_name = "names_text"
        elif raw == "@end":
            if "generic" in current:
                generics[current["generic"]] = current.get("description_text", "")
            else:
                records.append(current)
            current = None
        elif current is not None and ": " in raw and not raw.startswith("#"):
            key, value = raw.split(": ", 1)
            current[key] = value
    return records, generics


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace("\"", "\\\"")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return '"' + lines[0] + '"'
    parts = ['""'] + ['"' + line + '\\n"' for line in lines[:-1]] + (['"' + lines[-1] + '"'] if lines[-1] else [])
    return "\n".join(parts)


def main():
    language = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) > 2 else -10**9
    last = int(sys.argv[3]) if len(sys.argv) > 3 else 10**9
    records, generics = parse(CATALOGUE)
    seen, entries = set(), []

    def add(msgid, english, where):
        if not msgid or msgid.strip() == "" or msgid in seen:
            return
        seen.add(msgid)
        entries.append((msgid, english, where))

    chosen = [r for r in records if in_list(language, r["id"]) and first <= r["id"] <= last]
    used_generics = set()
    for r in chosen:
        where = "record %d (%s)" % (r["id"], r.get("title", ""))
        d = r.get("description", "")
        if d == "own":
            add(r.get("description_text"), None, where + ", description")
        elif d.startswith("key "):
            add(d[4:], r.get("description_text"), where + ", description")
        elif d.startswith("generic "):
            used_generics.add(d.split()[1])
        n = r.get("names", "")
        if n == "own":
            add(r.get("names_text"), None, where + ", common names")
        elif n.startswith("key "):
            add(n[4:], r.get("names_text"), where + ", common names")
    for level in ("low", "medium", "high"):
        if level in used_generics:
            add(generics.get(level), None, "shared %s-light description" % level)
    print('# Translation of the plant catalogue\'s texts.\nmsgid ""\nmsgstr ""\n'
          '"Content-Type: text/plain; charset=UTF-8\\n"\n')
    for msgid, english, where in entries:
        print("#. " + where)
        if english is not None:
            for line in english.split("\n"):
                print("#. English: " + line)
        print("msgid " + po_string(msgid))
        print('msgstr ""\n')


if __name__ == "__main__":
    main()
