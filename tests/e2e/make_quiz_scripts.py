#!/usr/bin/env python3
"""Writes the quiz's driver scripts and their expectations from the quiz's rules.

A quiz script answers each question right or wrong. Which picture is right is
not taken from the app: the question names a plant, and the right picture is
the one showing that plant's photo (the catalogue's image name). What each
dump must show is worked out here from the rules the quiz follows: the level
table and plant lists (quiz/QuizLevels.*), the catalogue (which plant has
which photo), the running score, the answer marks, the end-of-level
percentage, judgement and texts, and the saved progress. The draw itself is
the app's (seeded, so the scripts repeat exactly), but every question it draws
is checked against the rules: three different plants the level may ask, no
two photos of one species, the plant asked among them, never the same plant
twice in a row after a right answer.

Where the app answers otherwise than the rules, this stops and says where,
and writes nothing. Run it after a change to the draw or the levels:

    tests/e2e/make_quiz_scripts.py build/dev/app/driver/quillow-driver
"""
import json
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
SENTINEL = "dump EndOfCommandOutput"
SENTINEL_LINE = '{"error":"no screen EndOfCommandOutput"}'
FEWEST_ASKED = 6  # kFewestAskedPlants


class Disagreement(SystemExit):
    pass


def c_strings(text):
    """The string literals of a piece of C++, escapes read."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    return [re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), s) for s in strings]


class Rules:
    """The quiz's rules as the sources state them."""

    def __init__(self):
        header = (ROOT / "quiz/QuizLevels.h").read_text()
        source = (ROOT / "quiz/QuizLevels.cpp").read_text()

        def numbers(name):
            return [int(n) for n in re.search(name + r"\{([^}]*)\}", header).group(1).split(",")]

        self.questions = numbers("maxQuestion_list")
        self.objectives = numbers("objective_list")
        pairs = c_strings(header[header.index("kSameSpeciesPhotos"):])
        self.same_species = [set(pairs[i:i + 2]) for i in range(0, 4, 2)]
        own_block = source[source.index("kOwnTitles{{"):source.index("}};")]
        own = [c_strings(group) for group in re.findall(r"\{([^{}]*)\}", own_block)]
        ninth = c_strings(source[source.index("kLevel9Own{"):source.index("};", source.index("kLevel9Own{"))])
        self.levels = own + [own[5] + own[6] + own[7] + ninth]
        assert len(self.levels) == len(self.questions) == len(self.objectives) == 9

        # The catalogue: each title's photo; a plant is asked only when its photo ships.
        self.image = {}
        title = None
        for line in (ROOT / "resources/content/catalogue.txt").read_text().splitlines():
            if line.startswith("title: "):
                title = line[len("title: "):]
            elif line.startswith("image: ") and title is not None:
                self.image[title] = line[len("image: "):]
                title = None
        photos = {p.stem for p in (ROOT / "resources/images").glob("*.jpg")}
        self.pictured = {t for t, image in self.image.items() if pathlib.Path(image).stem in photos}

    def looks_alike(self, plant, chosen):
        return any(plant == other or {plant, other} in self.same_species for other in chosen)

    def askable(self, level):
        """The plants level n asks: its pictured ones, then borrowed ones."""
        def pictured(n):
            return [t for t in self.levels[n - 1] if t in self.pictured]
        plants = []
        for plant in pictured(level):
            if plant not in plants:
                plants.append(plant)
        neighbours = list(range(level + 1, 10)) + list(range(level - 1, 0, -1))
        for n in neighbours:
            for plant in pictured(n):
                if len(plants) >= FEWEST_ASKED:
                    return plants
                if not self.looks_alike(plant, plants):
                    plants.append(plant)
        return plants


def percent(score, questions):
    """round(score / questions × 100) in single precision, halves away from zero."""
    def f32(x):
        return struct.unpack("f", struct.pack("f", x))[0]
    ratio = f32(f32(f32(score) / f32(questions)) * f32(100))
    return int(ratio + 0.5)


class Quiz:
    """What the rules say the quiz shows and saves, played along with the app."""

    def __init__(self, rules, prefs):
        self.rules = rules
        self.saved_level = prefs.get("levelKey", 0)
        self.reached = max(prefs.get("levelReachedKey", 0), self.saved_level)
        self.finished = prefs.get("game19", False)
        # The quiz's keys as the store holds them: what the app started with,
        # then what each pass writes.
        self.stored = {k: v for k, v in prefs.items() if k in ("levelKey", "levelReachedKey", "game19")}
        self.level = 1
        self.score = 0
        self.question = 0
        self.asked = None
        self.last_right = False

    def start(self, level):
        self.level = level
        self.score = 0
        self.question = 0

    def end_texts(self):
        """showLevelEnd: the texts, and a pass moves on and saves."""
        objective = self.rules.objectives[self.level - 1]
        shown = percent(self.score, self.question)
        texts = {
            "completeLabelTitle": f"End of Level {self.level}",
            "completeLabelScore": f"Your score {shown}%",
            "completeLabelTarget": f"You needed {objective}%",
            "completeLabelMessage": (f"To complete this level, get {objective}%.\nYou can do it \U0001F4AA"
                                     if self.level == 9 else
                                     f"A score above {objective}% will unlock the next level. \nYou can do it \U0001F4AA"),
            "completeButtonContinue": "Touch here to try again",
        }
        passed = shown >= objective
        if passed:
            texts["completeButtonContinue"] = "Start next level"
            if self.level == 9:
                texts["completeLabelMessage"] = "Wow! You finished the game! \U0001F44F\U0001F973"
                self.finished = True
                self.stored["game19"] = True
            else:
                unlocked = self.level + 1
                self.saved_level = unlocked
                self.reached = max(self.reached, unlocked)
                self.stored.update(levelKey=unlocked, levelReachedKey=self.reached)
                word = "Excellent" if shown >= 99 else "Superb" if shown >= 90 else "Nice"
                face = "\U0001F973" if shown >= 99 else "\U0001F601" if shown >= 90 else "\U0001F603"
                texts["completeLabelMessage"] = f"{word}! Level {unlocked} is unlocked {face}"
            self.level += 1
        self.score = 0
        return texts, passed

    def saved(self):
        return dict(sorted(self.stored.items()))


class Driver:
    def __init__(self, driver, args, prefs):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = pathlib.Path(self.folder.name) / "prefs.json"
        self.prefs.write_text(prefs)
        self.process = subprocess.Popen([driver, "--lang", "en", "--region", "US", "--prefs", str(self.prefs)] + args,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = []     # the script
        self.expected = []  # what it must print

    def run(self, command):
        """Sends one command; returns the lines it printed."""
        self.lines.append(command)
        self.process.stdin.write(command + "\n" + SENTINEL + "\n")
        self.process.stdin.flush()
        printed = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit("the driver stopped")
            line = line.rstrip("\n")
            if line == SENTINEL_LINE:
                return printed
            printed.append(line)

    def quiet(self, command):
        printed = self.run(command)
        if printed:
            raise Disagreement(f"{command}: the app printed {printed}")

    def copied(self, command):
        """A command whose output the rules do not own: kept as the app prints it."""
        printed = self.run(command)
        self.expected.extend(printed)
        return [json.loads(line) for line in printed]

    def checked(self, command, rule_fields):
        """A filtered dump; `rule_fields` maps outlet → {field: value the rules say}."""
        printed = self.run(command)
        if len(printed) != 1:
            raise Disagreement(f"{command}: expected one line, the app printed {printed}")
        dump = json.loads(printed[0])
        if "outlets" not in dump:
            raise Disagreement(f"{command}: {printed[0]}")
        for outlet, fields in rule_fields.items():
            for field, value in fields.items():
                got = dump["outlets"][outlet].get(field)
                if got != value:
                    raise Disagreement(f"{command}: {outlet}.{field} is {got!r}, the rules say {value!r}")
                dump["outlets"][outlet][field] = value
        self.expected.append(json.dumps(dump, ensure_ascii=False, separators=(",", ":")))
        return dump

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        self.process.wait()
        self.folder.cleanup()


PICTURES = ["bImage1", "bImage2", "bImage3"]


def play(driver, quiz, answers):
    """Answers each question of an attempt right (True) or wrong (False), in order."""
    rules = quiz.rules
    askable = rules.askable(quiz.level)
    by_image = {rules.image[t]: t for t in askable}
    for number, right in enumerate(answers, start=1):
        quiz.question += 1
        outlets = (["beforeLabel"] if number == 1 else []) + ["feedbackLabel", "labelScore"] + PICTURES
        expected = {"labelScore": {"text": f"Score {quiz.score}"}}
        if number == 1:
            expected["beforeLabel"] = {"text": f"Level {quiz.level}"}
        dump = driver.checked("dump QuizzViewController " + " ".join(outlets), expected)
        where = f"level {quiz.level}, question {number}"
        asked = dump["outlets"]["feedbackLabel"]["text"]
        images = [dump["outlets"][p]["image"] for p in PICTURES]
        shown = [by_image.get(image) for image in images]
        if None in shown:
            raise Disagreement(f"{where}: a picture the level does not ask: {images}")
        if asked not in askable:
            raise Disagreement(f"{where}: asks {asked!r}, which level {quiz.level} does not ask")
        if len(set(shown)) != 3 or any(rules.looks_alike(p, [o for o in shown if o != p]) for p in shown):
            raise Disagreement(f"{where}: the pictures are not three plants told apart: {shown}")
        if asked not in shown:
            raise Disagreement(f"{where}: {asked!r} is not among the pictures {shown}")
        if quiz.last_right and asked == quiz.asked:
            raise Disagreement(f"{where}: {asked!r} asked again after a right answer")
        correct = shown.index(asked)
        tapped = correct if right else (correct + 1) % 3
        driver.quiet(f"tap {PICTURES[tapped]}")
        driver.quiet("idle")
        if right:
            quiz.score += 1
        marks = {f"viewR{i + 1}": {"alpha": 0.7 if i == correct else 0} for i in range(3)}
        marks.update({f"viewW{i + 1}": {"alpha": 0.7 if i == tapped and not right else 0} for i in range(3)})
        marks["labelScore"] = {"text": f"Score {quiz.score}"}
        driver.checked("dump QuizzViewController labelScore " + " ".join(sorted(marks.keys() - {"labelScore"})),
                       marks)
        quiz.asked, quiz.last_right = asked, right
        driver.quiet("advance 0.5" if right else "advance 1.25")


def level_end(driver, quiz):
    texts, passed = quiz.end_texts()
    driver.checked("dump QuizzViewController " + " ".join(texts),
                   {outlet: {"title" if outlet.startswith("completeButton") else "text": text}
                    for outlet, text in texts.items()})
    return passed


def saved_progress(driver, quiz):
    (prefs,) = driver.copied("prefs")
    quiz_keys = dict(sorted((k, v) for k, v in prefs["prefs"].items() if k in ("levelKey", "levelReachedKey", "game19")))
    if quiz_keys != quiz.saved():
        raise Disagreement(f"saved progress is {quiz_keys}, the rules say {quiz.saved()}")


def welcome(driver, quiz):
    """The welcome view: the whole screen, its lock state checked against the rules."""
    (dump,) = driver.copied("dump")
    state = dump["state"]
    highest = 9 if quiz.finished else max(1, min(9, quiz.reached))
    if state["state"] != "Welcome" or state["highestOpenLevel"] != highest:
        raise Disagreement(f"the welcome view shows {state}, the rules open levels up to {highest}")
    if state["gameComplete"] != quiz.finished:
        raise Disagreement(f"the game is finished: {state['gameComplete']}, the rules say {quiz.finished}")


def opening(driver, quiz, start, level):
    for command in ["launch", "advance 1", "tab 2", "idle"]:
        driver.quiet(command)
    driver.copied("log")
    welcome(driver, quiz)
    driver.quiet(f"tap {start}")
    driver.quiet("advance 3.75")
    quiz.start(level)


def level1_pass(driver, quiz):
    opening(driver, quiz, "welcomeButtonStart", 1)
    play(driver, quiz, [True] * 6 + [False] + [True])
    assert level_end(driver, quiz)
    saved_progress(driver, quiz)
    driver.copied("log")


def level1_fail_replayed(driver, quiz):
    opening(driver, quiz, "welcomeButtonStart", 1)
    play(driver, quiz, [True] * 6 + [False] * 2)
    assert not level_end(driver, quiz)
    driver.quiet("tap completeButtonContinue")
    driver.quiet("advance 3.75")
    quiz.start(quiz.level)
    play(driver, quiz, [True] * 8)
    assert level_end(driver, quiz)
    saved_progress(driver, quiz)


def resume_level4(driver, quiz):
    opening(driver, quiz, "welcomeButtonResume", 4)
    play(driver, quiz, [True] * 10 + [False] * 2)
    assert level_end(driver, quiz)
    saved_progress(driver, quiz)
    driver.quiet("tap quitButton")
    driver.quiet("idle")
    welcome(driver, quiz)


def level9_finish(driver, quiz):
    opening(driver, quiz, "l9", 9)
    play(driver, quiz, [True] * 16 + [False] * 4)
    assert level_end(driver, quiz)
    driver.quiet("tap completeButtonShare")
    driver.quiet("idle")
    (services,) = driver.copied("services")
    shared = services["services"]["shared"]
    if len(shared) != 1 or not shared[0].startswith("Wow! I have just beat the free game in Quillow!!\n"):
        raise Disagreement(f"a finished game shares {shared}")
    saved_progress(driver, quiz)
    driver.quiet("tap completeButtonContinue")
    driver.quiet("idle")
    welcome(driver, quiz)
    driver.copied("log")


def replay_lower_level(driver, quiz):
    opening(driver, quiz, "l2", 2)
    play(driver, quiz, [True] * 10)
    assert level_end(driver, quiz)
    saved_progress(driver, quiz)
    driver.quiet("tap completeButtonLevels")
    driver.quiet("idle")
    welcome(driver, quiz)
    driver.quiet("tap l5")
    driver.quiet("advance 3.75")
    quiz.start(5)
    dump = driver.checked("dump QuizzViewController beforeLabel feedbackLabel labelScore",
                          {"beforeLabel": {"text": "Level 5"}, "labelScore": {"text": "Score 0"}})
    if dump["outlets"]["feedbackLabel"]["text"] not in quiz.rules.askable(5):
        raise Disagreement("level 5 asks a plant of another level")


def write(rules, name, comment, args, prefs, body):
    driver = Driver(sys.argv[1], args, prefs)
    quiz = Quiz(rules, json.loads(prefs))
    try:
        body(driver, quiz)
    finally:
        driver.close()
    header = [f"# {line}" for line in comment] + [f"# args: {' '.join(args)}", f"# prefs: {prefs}"]
    (HERE / f"{name}.script").write_text("\n".join(header + driver.lines + ["quit"]) + "\n")
    (HERE / f"{name}.expected").write_text("".join(line + "\n" for line in driver.expected))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    rules = Rules()
    write(rules, "quiz_level1_pass",
          ["The quiz on a fresh install: level 1 passed with 7 of 8 (88 %), level 2 unlocked."],
          ["--seed", "7"], '{"welcomeKey": true}', level1_pass)
    write(rules, "quiz_level1_fail_replayed",
          ["Level 1 failed with 6 of 8 (75 %): the same level again from question 1, then passed."],
          ["--seed", "11"], '{"welcomeKey": true}', level1_fail_replayed)
    write(rules, "quiz_resume_level4",
          ["A saved level 4: Resume plays level 4's twelve questions; 10 of 12 (83 %) passes."],
          ["--seed", "4"], '{"welcomeKey": true, "levelKey": 4}', resume_level4)
    write(rules, "quiz_level9_finish",
          ["Level 9 passed with 16 of 20: the game is finished and shared,",
           "and back to the welcome view with every level open."],
          ["--seed", "9"], '{"welcomeKey": true, "levelKey": 9}', level9_finish)
    write(rules, "quiz_replay_lower_level",
          ["A saved level 5, level 2 replayed and passed: \"levelKey\" goes back to 3, and back at",
           "the levels level 5 is still open."],
          ["--seed", "5"], '{"welcomeKey": true, "levelKey": 5}', replay_lower_level)
