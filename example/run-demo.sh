#!/bin/sh
# Lays the example game folder out afresh in FOLDER and launches it there
# with LAUNCHER, then shows the launch log it left.
# Usage: run-demo.sh LAUNCHER EXAMPLE_GAME_DIR FOLDER
set -eu
launcher=$1
example=$2
folder=$3

rm -rf "$folder"
mkdir -p "$folder"
cp -p "$example"/* "$folder"
cd "$folder"
echo "== launching in $folder (launcher.conf names: $(cat launcher.conf))"
"$launcher"
echo "== $folder/hello-game_launcher.log:"
cat hello-game_launcher.log
