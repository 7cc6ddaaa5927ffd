#include "catalogue/CatalogueContent.h"

#include <charconv>
#include <map>
#include <set>

namespace quillow::catalogue {
namespace {

struct Line {
    int number;
    std::string_view text;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({++number, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The scientific name: a double-quoted text with \n, \" and \\ escapes.
std::string parseQuoted(std::string_view value, int line) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        throw ContentError(line, "the scientific name must be in double quotes");
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '"') throw ContentError(line, "an unescaped quote inside the scientific name");
        if (c == '\\') {
            if (i + 2 >= value.size()) throw ContentError(line, "a backslash at the end of the scientific name");
            c = value[++i];
            if (c == 'n') {
                out += '\n';
            } else if (c == '"' || c == '\\') {
                out += c;
            } else {
                throw ContentError(line, std::string("unknown escape \\") + c + " in the scientific name");
            }
        } else {
            out += c;
        }
    }
    return out;
}

// A record while its lines are read; the raw field values keep their line.
struct PendingRecord {
    ContentRecord record;
    std::map<std::string, std::pair<std::string, int>, std::less<>> fields;
    std::optional<std::string> descriptionBody;
    std::optional<std::string> namesBody;
    std::string descriptionShortKey;
    std::string namesShortKey;
};

class Parser {
public:
    explicit Parser(std::string_view text) : lines_(splitLines(text)) {}

    CatalogueContent run() {
        while (next_ < lines_.size()) {
            const Line line = lines_[next_++];
            if (line.text.empty() || startsWith(line.text, "#")) continue;
            if (startsWith(line.text, "@record ")) {
                readRecord(line);
            } else if (startsWith(line.text, "@generic ")) {
                readGeneric(line);
            } else {
                throw ContentError(line.number, "expected \"@record <id>\" or \"@generic <level>\", found \"" +
                                                    std::string(line.text) + "\"");
            }
        }
        finish();
        return std::move(content_);
    }

private:
    // The lines up to the next one that starts with '@', without trailing
    // empty lines.
    std::string readBody(const Line& heading) {
        std::string body;
        std::size_t pendingEmpty = 0;
        bool any = false;
        while (next_ < lines_.size() && !startsWith(lines_[next_].text, "@")) {
            const Line line = lines_[next_++];
            if (line.text.empty()) {
                if (!any) throw ContentError(line.number, "a text must not start with an empty line");
                ++pendingEmpty;
                continue;
            }
            if (any) body += '\n';
            body.append(pendingEmpty, '\n');
            pendingEmpty = 0;
            body += line.text;
            any = true;
        }
        if (!any) throw ContentError(heading.number, "the text after " + std::string(heading.text) + " is empty");
        return body;
    }

    void readGeneric(const Line& heading) {
        const std::string_view level = heading.text.substr(std::string_view("@generic ").size());
        std::string* target = level == "low"      ? &content_.genericLow
                              : level == "medium" ? &content_.genericMedium
                              : level == "high"   ? &content_.genericHigh
                                                  : nullptr;
        if (target == nullptr)
            throw ContentError(heading.number, "unknown generic level \"" + std::string(level) + "\"");
        if (!target->empty())
            throw ContentError(heading.number, "the generic " + std::string(level) + " text is given twice");
        *target = readBody(heading);
        expectEnd(heading);
    }

    void expectEnd(const Line& opening) {
        if (next_ >= lines_.size() || lines_[next_].text != "@end")
            throw ContentError(next_ < lines_.size() ? lines_[next_].number : opening.number,
                               "\"" + std::string(opening.text) + "\" is not closed by \"@end\"");
        ++next_;
    }

    void readRecord(const Line& heading) {
        PendingRecord pending;
        const auto id = parseInt(heading.text.substr(std::string_view("@record ").size()));
        if (!id) throw ContentError(heading.number, "the record id must be an integer");
        if (!ids_.insert(*id).second)
            throw ContentError(heading.number, "record " + std::to_string(*id) + " is given twice");
        pending.record.id = *id;
        pending.record.line = heading.number;

        while (true) {
            if (next_ >= lines_.size())
                throw ContentError(heading.number, "record " + std::to_string(*id) + " is not closed by \"@end\"");
            const Line line = lines_[next_++];
            if (line.text == "@end") break;
            if (line.text == "@description" || line.text == "@names") {
                auto& body = line.text == "@names" ? pending.namesBody : pending.descriptionBody;
                if (body) throw ContentError(line.number, std::string(line.text) + " is given twice");
                body = readBody(line);
                continue;
            }
            if (startsWith(line.text, "@"))
                throw ContentError(line.number, "unexpected \"" + std::string(line.text) + "\" inside record " +
                                                    std::to_string(*id));
            if (line.text.empty() || startsWith(line.text, "#")) continue;
            const auto colon = line.text.find(": ");
            if (colon == std::string_view::npos)
                throw ContentError(line.number, "expected \"name: value\", found \"" + std::string(line.text) + "\"");
            const std::string name(line.text.substr(0, colon));
            if (!pending.fields.emplace(name, std::pair{std::string(line.text.substr(colon + 2)), line.number}).second)
                throw ContentError(line.number, "the field \"" + name + "\" is given twice");
        }
        readFields(pending);
        pending_.push_back(std::move(pending));
    }

    void readFields(PendingRecord& pending) {
        static const std::set<std::string, std::less<>> known{"title", "science",     "light",
                                                              "image", "description", "names"};
        for (const auto& [name, value] : pending.fields)
            if (!known.contains(name)) throw ContentError(value.second, "unknown field \"" + name + "\"");
        for (const auto& name : known)
            if (!pending.fields.contains(name))
                throw ContentError(pending.record.line,
                                   "record " + std::to_string(pending.record.id) + " has no \"" + name + ":\" field");

        ContentRecord& r = pending.record;
        r.title = pending.fields["title"].first;
        r.image = pending.fields["image"].first;
        const auto& [science, scienceLine] = pending.fields["science"];
        r.science = parseQuoted(science, scienceLine);
        const auto& [light, lightLine] = pending.fields["light"];
        const auto code = parseInt(light);
        if (!code || (*code != 0 && (*code < 2 || *code > 4)))
            throw ContentError(lightLine, "the light code must be 0, 2, 3 or 4, found \"" + light + "\"");
        r.light = *code;

        const auto& [description, descriptionLine] = pending.fields["description"];
        bool needsDescriptionBody = true;
        if (description == "own") {
            r.descriptionSource = DescriptionSource::Own;
        } else if (description == "placeholder") {
            r.descriptionSource = DescriptionSource::Placeholder;
        } else if (startsWith(description, "key ") && description.size() > 4) {
            r.descriptionSource = DescriptionSource::ShortKey;
            pending.descriptionShortKey = description.substr(4);
        } else if (description == "generic low" || description == "generic medium" || description == "generic high") {
            r.descriptionSource = description == "generic low"      ? DescriptionSource::GenericLow
                                  : description == "generic medium" ? DescriptionSource::GenericMedium
                                                                    : DescriptionSource::GenericHigh;
            needsDescriptionBody = false;
        } else {
            throw ContentError(descriptionLine, "unknown description \"" + description + "\"");
        }
        checkBody(pending.descriptionBody.has_value(), needsDescriptionBody, "@description", descriptionLine);

        const auto& [names, namesLine] = pending.fields["names"];
        bool needsNamesBody = true;
        if (names == "own") {
            r.namesSource = NamesSource::Own;
        } else if (startsWith(names, "key ") && names.size() > 4) {
            r.namesSource = NamesSource::ShortKey;
            pending.namesShortKey = names.substr(4);
        } else if (names == "empty" || names == "as 5") {
            r.namesSource = names == "empty" ? NamesSource::Empty : NamesSource::SameAsRecord5;
            needsNamesBody = false;
        } else {
            throw ContentError(namesLine, "unknown names \"" + names + "\"");
        }
        checkBody(pending.namesBody.has_value(), needsNamesBody, "@names", namesLine);
    }

    static void checkBody(bool present, bool needed, const std::string& body, int line) {
        if (needed && !present) throw ContentError(line, "this record needs a " + body + " text");
        if (!needed && present) throw ContentError(line, "this record must not have a " + body + " text");
    }

    // Resolves the keys once every record and generic text is known.
    void finish() {
        const std::pair<const std::string*, const char*> generics[] = {
            {&content_.genericLow, "low"}, {&content_.genericMedium, "medium"}, {&content_.genericHigh, "high"}};
        for (const auto& [text, level] : generics)
            if (text->empty())
                throw ContentError(lines_.empty() ? 1 : lines_.back().number,
                                   std::string("the generic ") + level + " text is missing");

        const PendingRecord* record5 = nullptr;
        for (const auto& p : pending_)
            if (p.record.id == 5) record5 = &p;

        for (auto& p : pending_) {
            ContentRecord& r = p.record;
            switch (r.descriptionSource) {
                case DescriptionSource::Own:
                case DescriptionSource::Placeholder: r.descriptionKey = *p.descriptionBody; break;
                case DescriptionSource::ShortKey: r.descriptionKey = p.descriptionShortKey; break;
                case DescriptionSource::GenericLow: r.descriptionKey = content_.genericLow; break;
                case DescriptionSource::GenericMedium: r.descriptionKey = content_.genericMedium; break;
                case DescriptionSource::GenericHigh: r.descriptionKey = content_.genericHigh; break;
            }
            const PendingRecord* namesFrom = &p;
            if (r.namesSource == NamesSource::SameAsRecord5) {
                if (record5 == nullptr || record5->record.namesSource == NamesSource::Empty ||
                    record5->record.namesSource == NamesSource::SameAsRecord5)
                    throw ContentError(r.line, "\"names: as 5\" needs record 5 with its own common names");
                namesFrom = record5;
            }
            switch (namesFrom->record.namesSource) {
                case NamesSource::Own: r.namesKey = *namesFrom->namesBody; break;
                case NamesSource::ShortKey: r.namesKey = namesFrom->namesShortKey; break;
                case NamesSource::Empty:
                case NamesSource::SameAsRecord5: r.namesKey.reset(); break;
            }
            content_.records.push_back(std::move(r));
        }
    }

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::set<int> ids_;
    std::vector<PendingRecord> pending_;
    CatalogueContent content_;
};

}  // namespace

ContentError::ContentError(int line, const std::string& what)
    : std::runtime_error("catalogue content, line " + std::to_string(line) + ": " + what), line_(line) {}

const ContentRecord* CatalogueContent::find(int id) const {
    for (const auto& record : records)
        if (record.id == id) return &record;
    return nullptr;
}

CatalogueContent parseCatalogueContent(std::string_view text) { return Parser(text).run(); }

}  // namespace quillow::catalogue
