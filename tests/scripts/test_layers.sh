#!/usr/bin/env bash
# The layers as the build links them: see check_layers.py.
exec python3 "$(dirname "$0")/check_layers.py" "$1" "$2"
