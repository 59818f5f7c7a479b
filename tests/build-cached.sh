#!/bin/bash
# Builds what takes minutes, and is the same for every build on a machine,
# into FOLDER of the tests' cache (cmake/cache-folder.cmake names it by a
# hash of all it is built from), once: a FOLDER that holds MARK is kept as it
# is. COMMAND builds into the folder given as its last argument, made aside
# and then renamed FOLDER, so that a build cut short leaves no FOLDER. Its
# output goes to FOLDER.log, whose end is shown when it fails. COMMAND's
# make runs JOBS jobs: CMAKE_BUILD_PARALLEL_LEVEL, the build's own setting,
# where the environment sets it, else one a CPU.
# Usage: build-cached.sh WHAT FOLDER MARK COMMAND [ARGUMENTS...]
#   WHAT: what is built, for the messages
set -euo pipefail
what=$1
folder=$2
mark=$3
shift 3
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || {
    echo "$what: CMAKE_BUILD_PARALLEL_LEVEL is '$jobs', not a number of jobs" >&2
    exit 1
}
export JOBS=$jobs

if [ -e "$folder/$mark" ]; then
    echo "$what: built already, in $folder"
    exit 0
fi
mkdir -p "$(dirname "$folder")"
partial=$folder.partial.$$
trap 'rm -rf "$partial"' EXIT
log=$folder.log
echo "$what: building, with its output in $log"
start=$(date +%s)
if ! "$@" "$partial" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "$what: the build failed; its output is in $log" >&2
    exit 1
fi
# Another build may have finished first: what it built is the same.
mv -T "$partial" "$folder" 2>/dev/null || [ -e "$folder/$mark" ]
echo "$what: built in $(($(date +%s) - start)) s, in $folder"
