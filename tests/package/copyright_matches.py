#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Wardtune developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that debian/copyright says of every file what the REUSE data says (the files'
own SPDX headers and .reuse/dep5): the last Files paragraph of debian/copyright that
matches a file names the same licences and the same copyright holders as `reuse spdx`.
Lists every file that differs and ends with status 1 if there is one.

    copyright_matches.py <the project's folder>
"""
import re
import subprocess
import sys

from debian.copyright import Copyright


# The tag and the words that open a notice, spelt so that reuse does not read this file's
# own lines as notices.
NOTICE_OPENING = re.compile(r"^\s*(SPDX-" r"FileCopyrightText:|Copy" r"right\b|\(C\)|\u00a9)\s*")


def bare(notice):
    """A copyright notice without the tag or word that opens it and without its full stop,
    so the manual page's COPYRIGHT section names the same holder as a header."""
    return NOTICE_OPENING.sub("", notice.strip()).rstrip(".").strip()


def reuse_data(root):
    """{path: (licences, holders)} of every file `reuse spdx` lists."""
    report = subprocess.run(["reuse", "--root", root, "spdx"], check=True,
                            capture_output=True, text=True).stdout
    files = {}
    for block in report.split("\n\n"):
        name = re.search(r"^FileName: \./(.*)$", block, re.M)
        if not name:
            continue
        licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
        texts = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        lines = texts.group(1).splitlines() if texts else []
        files[name.group(1)] = (licences, {holder for holder in map(bare, lines) if holder})
    return files


def main():
    root = sys.argv[1]
    with open(f"{root}/debian/copyright", encoding="utf-8") as f:
        copyright = Copyright(f)
    files = reuse_data(root)
    if not files:
        print("reuse spdx listed no files", file=sys.stderr)
        return 1
    differing = 0
    for path, (licences, holders) in sorted(files.items()):
        paragraph = copyright.find_files_paragraph(path)
        if paragraph is None:
            print(f"{path}: in no Files paragraph of debian/copyright", file=sys.stderr)
            differing += 1
            continue
        said_licences = set(re.split(r"\s+(?:or|and)\s+|[(),]\s*", paragraph.license.synopsis)) - {""}
        said_holders = {holder for holder in map(bare, paragraph.copyright.splitlines()) if holder}
        if said_licences != licences or said_holders != holders:
            print(f"{path}: REUSE says {sorted(licences)} by {sorted(holders)}, debian/copyright "
                  f"{sorted(said_licences)} by {sorted(said_holders)}", file=sys.stderr)
            differing += 1
    if differing:
        print(f"debian/copyright differs from the REUSE data for {differing} of {len(files)} files",
              file=sys.stderr)
        return 1
    print(f"debian/copyright matches the REUSE data for all {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
