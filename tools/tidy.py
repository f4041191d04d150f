#!/usr/bin/env python3
"""tidy.py BUILD_FOLDER FILE...: runs clang-tidy on the sources among the files, on all cores."""

import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

build, *files = sys.argv[1:]


def tidy(file):
    return subprocess.run(["clang-tidy-16", "--quiet", "-p", build, file], capture_output=True, text=True)


sources = [file for file in files if file.endswith(".cpp")]
with ThreadPoolExecutor(os.cpu_count()) as pool:
    failures = [run for run in pool.map(tidy, sources) if run.returncode != 0]
for run in failures:
    print(run.stdout or run.stderr, end="")
print(f"clang-tidy: {len(sources) - len(failures)} of {len(sources)} files are clean")
sys.exit(bool(failures))
