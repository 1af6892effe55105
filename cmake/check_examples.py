#!/usr/bin/env python3
"""Runs the worked examples of Markdown files and compares their output with the text.

An example is a fenced block opened by ```console. In it a line that starts with "$ " is a
command and the lines after it, up to the next command or the block's end, are what it prints
(its standard output and error together). In the expected lines
  - a line that holds only "..." stands for any number of lines, none included;
  - "<...>" within a line stands for any text on that line (a path, a time, a count).
Trailing blanks are ignored on both sides. Every other fenced or indented block is only text.

Each command runs with bash in the directory given by --dir (the top of the source tree), with
"build/run/bin/kvmain" standing for the kvmain given by --kvmain. Usage:
  check_examples.py --kvmain PATH --dir DIR FILE.md...
The status is 0 when every example prints what its text says, 1 otherwise (each difference is
shown with its file and line), 2 when a file holds no example or a malformed one.
"""
import argparse
import difflib
import os
import re
import shlex
import subprocess
import sys

KVMAIN_WORD = "build/run/bin/kvmain"
ANY_LINES = "..."
ANY_TEXT = "<...>"
TIMEOUT_SECONDS = 120


class Command:
    def __init__(self, path, line, text):
        self.path, self.line, self.text = path, line, text
        self.expected = []


def read_examples(path):
    """The commands of every console block of path, in order; raises ValueError when malformed."""
    commands = []
    in_block = False
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        if not in_block:
            if re.fullmatch(r"```console\s*", line):
                in_block, opened, block = True, number, []
            continue
        if re.fullmatch(r"```\s*", line):
            in_block = False
            if not block:
                raise ValueError(f"{path}:{opened}: a console block without a command")
            commands += block
        elif line.startswith("$ "):
            block.append(Command(path, number, line[2:]))
        elif not block:
            raise ValueError(f"{path}:{number}: a console block must begin with a \"$ \" line")
        else:
            block[-1].expected.append(line.rstrip())
    if in_block:
        raise ValueError(f"{path}:{opened}: a console block that is not closed")
    return commands


def line_pattern(line):
    return re.compile(".*".join(re.escape(part) for part in line.split(ANY_TEXT)))


def resolve(expected, actual):
    """The count of lines left unmatched (0 when the output is as expected), and the expected
    lines with each wildcard replaced by the actual text it stands for in the alignment that
    leaves the fewest unmatched, so that their difference from actual shows only what differs."""
    patterns = [None if e.strip() == ANY_LINES else line_pattern(e) for e in expected]
    n, m = len(expected), len(actual)
    # cost[i][j]: unmatched lines when expected[i:] is aligned with actual[j:].
    cost = [[0] * (m + 1) for _ in range(n + 1)]
    for j in range(m - 1, -1, -1):
        cost[n][j] = cost[n][j + 1] + 1
    for i in range(n - 1, -1, -1):
        p = patterns[i]
        cost[i][m] = cost[i + 1][m] + (0 if p is None else 1)
        for j in range(m - 1, -1, -1):
            if p is None:
                cost[i][j] = min(cost[i + 1][j], cost[i][j + 1])
            else:
                best = min(cost[i + 1][j], cost[i][j + 1]) + 1
                if p.fullmatch(actual[j]):
                    best = min(best, cost[i + 1][j + 1])
                cost[i][j] = best
    resolved, i, j = [], 0, 0
    while i < n or j < m:
        p = patterns[i] if i < n else None
        if i < n and p is None:
            if j < m and cost[i][j] == cost[i][j + 1]:
                resolved.append(actual[j])
                j += 1
            else:
                i += 1
        elif i < n and j < m and p.fullmatch(actual[j]) and cost[i][j] == cost[i + 1][j + 1]:
            resolved.append(actual[j])
            i, j = i + 1, j + 1
        elif i < n and cost[i][j] == cost[i + 1][j] + 1:
            resolved.append(expected[i])
            i += 1
        else:
            j += 1
    return cost[0][0], resolved


def run(command, kvmain, directory):
    text = command.text.replace(KVMAIN_WORD, shlex.quote(kvmain))
    try:
        done = subprocess.run(["bash", "-c", text], cwd=directory, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=TIMEOUT_SECONDS)
        output = done.stdout.decode("utf-8", errors="backslashreplace")
    except subprocess.TimeoutExpired:
        output = f"(no end after {TIMEOUT_SECONDS} s)"
    lines = [l.rstrip() for l in output.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def main():
    parser = argparse.ArgumentParser(description="Checks the worked examples of Markdown files.")
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    kvmain = os.path.abspath(args.kvmain)
    failed = checked = 0
    for path in args.files:
        try:
            commands = read_examples(path)
        except ValueError as e:
            print(e)
            return 2
        if not commands:
            print(f"{path}: no console block to check")
            return 2
        for c in commands:
            actual = run(c, kvmain, args.dir)
            checked += 1
            unmatched, resolved = resolve(c.expected, actual)
            if not unmatched:
                continue
            failed += 1
            print(f"{c.path}:{c.line}: the output of \"$ {c.text}\" is not the text's:")
            for d in difflib.unified_diff(resolved, actual, "as written", "as printed", lineterm=""):
                print("  " + d)
    print(f"{checked} example commands run, {failed} with another output")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
