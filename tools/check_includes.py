#!/usr/bin/env python3
"""Checks that includes run downwards only, and that no headers include each other in a circle."""

import graphlib
import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"
GAME = {"framework", "world", "characters", "interface", "sharing", "growth"}

# What each layer may include besides itself.
BELOW = {
    "engine": set(),
    "plugins": set(),
    "platform": {"engine"},
    "desktop": {"platform", "engine"},
    "game": {"platform", "plugins", "engine"},
    "content": {"game", "platform", "plugins", "engine"},
    "app": {"content", "game", "desktop", "platform", "engine"},
}
ENGINE_ONLY = re.compile(r"SDL|GLES|EGL/|AL/|curl/")
# The pictures are bytes and pixels, worked on beside the frame: they know nothing of the GPU, which graphics keeps.
PICTURES = "engine/pictures/"
GPU = re.compile(r"GLES|EGL/|SDL")


def layer_of(path):
    if path.startswith("platform/desktop/"):
        return "desktop"
    folder = path.split("/")[0]
    return "game" if folder in GAME else folder


def problems():
    headers = {}
    for file in sorted(SOURCES.rglob("*.[hc]*")):
        path = file.relative_to(SOURCES).as_posix()
        layer = layer_of(path)
        for bracket, included in re.findall(r'^#include (["<])(.*?)[">]', file.read_text(), re.MULTILINE):
            if bracket == "<":
                if layer != "engine" and ENGINE_ONLY.match(included):
                    yield f"{path}: only the engine may include <{included}>"
                elif path.startswith(PICTURES) and GPU.match(included):
                    yield f"{path}: the pictures may not include <{included}>"
            elif path.startswith(PICTURES) and included.startswith("engine/graphics/"):
                yield f"{path}: the pictures may not include {included}"
            elif not (SOURCES / included).exists():
                yield f"{path}: {included} is not written from src/"
            elif layer_of(included) not in BELOW[layer] | {layer}:
                yield f"{path}: {layer} may not include {included}"
            elif file.suffix == ".h":
                headers.setdefault(path, []).append(included)
    try:
        graphlib.TopologicalSorter(headers).prepare()
    except graphlib.CycleError as error:
        yield "a circle of headers: " + " <- ".join(error.args[1])


if found := list(problems()):
    sys.exit("\n".join(found))
