#!/bin/sh
# validate.sh TOOL ARGUMENTS...: runs a desktop metadata validator; without the tool the test is
# skipped (exit 77) rather than failed, since it only checks files and the game needs none of it.
tool=$1
if ! command -v "$tool" > /dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
exec "$@"
