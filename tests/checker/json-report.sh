#!/bin/bash
# launcher-check --format=json: the report as data, for a card whose names
# hold a control character (C1 CSI), a byte outside UTF-8 and an ESC in
# launcher.conf's word: plain JSON (valid UTF-8, no control byte inside a
# string), escaped as \uXXXX where the text report escapes; each launcher
# (and the menu's entry of its own) with its status, paths, why and change,
# and rules in the order of the text report's "rule:" lines; the overall
# status, the exit status's, and the summary, the text report's last line;
# and a link of the card, not followed, as the text's errors name it.
# Usage: json-report.sh LAUNCHER_CHECK MAKE_CARD WORK
set -u
check=$1
make_card=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
"$make_card" "$work/card" "game/A\\xc2\\x9bB/shuttle.gpe=launcher:wiz" \
    "game/A\\xc2\\x9bB/launcher.conf=text:\\x1b]0;t\\x07\\n" \
    "game/B\\xe9C/racer.gpe=launcher:wiz" "game/B\\xe9C/launcher.conf=text:racer" \
    "game/B\\xe9C/racer=game:wiz" "game/lost.ini=text:[info]\\npath=/lost/lost.gpe\\n" \
    "game/A\\xc2\\x9bB/l\\x1bk=link:." || exit 1
"$check" --console wiz "$work/card" >"$work/text" 2>"$work/errors"
text_status=$?
"$check" --console wiz --format=json "$work/card" >"$work/json" 2>/dev/null
json_status=$?
status=0
if [ $text_status -ne 1 ] || [ $json_status -ne 1 ]; then
    echo "FAIL: exit status $text_status (text) and $json_status (json), not 1"
    status=1
fi
grep -oE '^    rule: [a-z0-9.-]+$' "$work/text" | cut -c 11- >"$work/rules"
tail -n 1 "$work/text" >"$work/summary"
if [ "$(cat "$work/errors")" != "launcher-check: not followed, as a card holds no links: game/A\u009bB/l\x1bk
    rule: card.link-not-followed" ]; then
    echo "FAIL: the errors of the text report:"
    cat -v "$work/errors"
    status=1
fi
node - "$work/json" "$work/rules" "$work/summary" <<'SCRIPT' || status=1
const { readFileSync } = require("fs");
const [json, rules, summary] = process.argv.slice(2).map((path) => readFileSync(path));
const faults = [];
const expect = (what, got, wanted) => {
  if (JSON.stringify(got) !== JSON.stringify(wanted))
    faults.push(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
};
let report = null;
try {
  const text = new TextDecoder("utf-8", { fatal: true }).decode(json);
  if (/[\x00-\x09\x0b-\x1f\x7f]/.test(text)) faults.push("a control byte in the JSON");
  report = JSON.parse(text);
} catch (error) {
  faults.push(`not JSON in UTF-8: ${error.message}`);
}
if (report) {
  expect("the console", report.console, "wiz");
  expect("the status", report.status, 1);
  expect("the summary", report.summary, summary.toString().replace(/\n$/, ""));
  const [shuttle, racer, lost] = report.launchers;
  expect("the blocks", report.launchers.length, 3);
  expect("the launcher", shuttle.launcher, "/game/A\u009bB/shuttle.gpe");
  expect("its status", shuttle.status, 1);
  expect("its program", shuttle.program, "/mnt/sd/game/A\u009bB/\u001b]0;t\u0007");
  expect("its log", shuttle.log, null);
  expect("its rules", shuttle.rules, ["game.missing", "log.not-made", "menu.no-ini"]);
  expect("its why", shuttle.why.startsWith("a wrong name in launcher.conf: no file \u001b]0;t\u0007 in /game/A\u009bB"), true);
  expect("its change", shuttle.change.startsWith("write the game's own file name"), true);
  expect("its notes", shuttle.notes.map((note) => note.split(":")[0]), ["no .ini in /mnt/sd/game lists this launcher, so the console's menu won't show it"]);
  // The byte 0xe9, outside UTF-8, as the console's ISO 8859-1 reads it.
  expect("the launcher", racer.launcher, "/game/B\u00e9C/racer.gpe");
  expect("its status", racer.status, 0);
  expect("its program", racer.program, "/mnt/sd/game/B\u00e9C/racer");
  expect("its log", racer.log, "/mnt/sd/game/B\u00e9C/racer_launcher.log");
  expect("its rules", racer.rules, ["launch.starts", "menu.no-ini"]);
  expect("its why", racer.why, null);
  expect("the menu's entry", [lost.ini, lost.launcher, lost.status, lost.rules],
         ["/game/lost.ini", undefined, 1, ["menu.starts-nothing"]]);
  // The rules of the head and the blocks, in order, as the text's lines.
  const named = report.head.concat(...report.launchers.map((block) => block.findings))
    .map((finding) => finding.rule).filter(Boolean);
  expect("the rules in order", named, rules.toString().split("\n").filter(Boolean));
  for (const block of report.launchers)
    expect("a block's rules", block.rules, block.findings.map((f) => f.rule).filter(Boolean));
  expect("the unreadable", report.unreadable, []);
  expect("the unlisted", report.unlisted, [{ rule: "card.link-not-followed", status: null,
    lines: ["not followed, as a card holds no links: game/A\u009bB/l\u001bk"] }]);
}
for (const fault of faults) console.log(`FAIL: ${fault}`);
process.exit(faults.length ? 1 : 0);
SCRIPT
if [ $status -ne 0 ]; then
    echo "--- the text report:"
    cat -v "$work/text"
    echo "--- the JSON:"
    cat "$work/json"
    exit 1
fi
cat "$work/json"
rm -rf "$work"
