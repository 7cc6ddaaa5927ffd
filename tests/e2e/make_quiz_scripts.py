#!/usr/bin/env python3
"""Writes the quiz's driver scripts.

A quiz script taps the right or the wrong picture of each question; which
picture is right depends on the seeded draw. This runs the driver with the
script's seed, asks it for the right picture at each question, and writes the
taps down, so the scripts stay readable and repeat exactly. Run it after a
change to the draw, then refresh the expectations (see run_script.cmake):

    tests/e2e/make_quiz_scripts.py build/dev/app/driver/quillow-driver
"""
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent


class Driver:
    def __init__(self, driver, args, prefs):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = pathlib.Path(self.folder.name) / "prefs.json"
        self.prefs.write_text(prefs)
        self.process = subprocess.Popen([driver, "--lang", "en", "--region", "US", "--prefs", str(self.prefs)] + args,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = []
        self.unread_dumps = 0

    def send(self, command, record=True):
        if record:
            self.lines.append(command)
            if command.startswith("dump"):
                self.unread_dumps += 1
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def quiz_state(self):
        self.send("dump QuizzViewController", record=False)
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit("the driver stopped")
            if line.startswith('{"screen"'):
                if self.unread_dumps:
                    self.unread_dumps -= 1
                    continue
                return json.loads(line)["state"]

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.folder.cleanup()


def play(driver, answers, dump_every=False):
    """Answers each question right (True) or wrong (False), in order."""
    for number, right in enumerate(answers, start=1):
        state = driver.quiz_state()
        assert state["state"] == "Question", state
        picture = state["correctAnswer"] if right else (state["correctAnswer"] + 1) % 3
        if number == 1:
            driver.send("dump")
        driver.send(f"tap bImage{picture + 1}")
        if dump_every or number == 1:
            driver.send("idle")
            driver.send("dump")
        driver.send("advance 0.5" if right else "advance 1.25")


def write(name, comment, args, prefs, body):
    driver = Driver(sys.argv[1], args, prefs)
    body(driver)
    driver.send("quit")
    driver.close()
    header = [f"# {line}" for line in comment] + [f"# args: {' '.join(args)}", f"# prefs: {prefs}"]
    (HERE / f"{name}.script").write_text("\n".join(header + driver.lines) + "\n")


def opening(driver, start):
    for command in ["launch", "advance 1", "tab 2", "idle", "log", "dump", f"tap {start}", "advance 3.75"]:
        driver.send(command)


def level1_pass(driver):
    opening(driver, "welcomeButtonStart")
    play(driver, [True] * 6 + [False] + [True])
    driver.send("dump")
    driver.send("prefs")
    driver.send("log")


def level1_fail_replayed(driver):
    opening(driver, "welcomeButtonStart")
    play(driver, [True] * 6 + [False] * 2)
    driver.send("dump")
    driver.send("tap completeButtonContinue")
    driver.send("advance 3.75")
    driver.send("dump")
    play(driver, [True] * 8)
    driver.send("dump")
    driver.send("prefs")


def resume_level4(driver):
    opening(driver, "welcomeButtonResume")
    play(driver, [True] * 10 + [False] * 2)
    driver.send("dump")
    driver.send("prefs")
    driver.send("tap quitButton")
    driver.send("idle")
    driver.send("dump")


def level9_finish(driver):
    opening(driver, "l9")
    play(driver, [True] * 16 + [False] * 4)
    driver.send("dump")
    driver.send("tap completeButtonShare")
    driver.send("idle")
    driver.send("services")
    driver.send("prefs")
    driver.send("tap completeButtonContinue")
    driver.send("idle")
    driver.send("dump")
    driver.send("log")


def replay_lower_level(driver):
    opening(driver, "l2")
    play(driver, [True] * 10)
    driver.send("dump")
    driver.send("prefs")
    driver.send("tap completeButtonLevels")
    driver.send("idle")
    driver.send("dump")
    driver.send("tap l5")
    driver.send("advance 3.75")
    driver.send("dump")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    write("quiz_level1_pass", ["The quiz on a fresh install: level 1 passed with 7 of 8 (88 %), level 2 unlocked."],
          ["--seed", "7"], '{"welcomeKey": true}', level1_pass)
    write("quiz_level1_fail_replayed",
          ["Level 1 failed with 6 of 8 (75 %): the same level again from question 1, then passed."],
          ["--seed", "11"], '{"welcomeKey": true}', level1_fail_replayed)
    write("quiz_resume_level4", ["A saved level 4: Resume plays level 4's twelve questions; 10 of 12 (83 %) passes."],
          ["--seed", "4"], '{"welcomeKey": true, "levelKey": 4}', resume_level4)
    write("quiz_level9_finish",
          ["Level 9 passed with 16 of 20: the game is finished and shared,",
           "and back to the welcome view with every level open."],
          ["--seed", "9"], '{"welcomeKey": true, "levelKey": 9}', level9_finish)
    write("quiz_replay_lower_level",
          ["A saved level 5, level 2 replayed and passed: \"levelKey\" goes back to 3, and back at",
           "the levels level 5 is still open."],
          ["--seed", "5"], '{"welcomeKey": true, "levelKey": 5}', replay_lower_level)
