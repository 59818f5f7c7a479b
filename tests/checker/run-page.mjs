// The card check on its page, in a browser, used as a person uses it: the
// page opened from file://, the console chosen from its list (left as the
// page shows it without --console), the folder's path on the card typed
// where given, and the folder picked in the folder field or, with --drop,
// dropped on the page. Prints the report that the page shows, and exits
// with its verdict's status, as launcher-check does. A page that asks for
// anything but its own file fails: it needs no network. --timing also
// prints, on the errors' stream, the page's own measure of its check: from
// the last pick (the folder field's change, or the drop) to the verdict
// painted, and to the start of each of its rounds of reads.
// --axe runs axe-core (its axe.min.js, put into the page as it shows) with
// its default rules on the page before the pick and with the verdict shown;
// --keyboard uses the page by keys alone (an engine that presses keys):
// Tab to the console's list, whose arrows change it, to the folder's button
// and the place field, typed in, Shift+Tab back to the button, whose Enter
// opens the file chooser, answered with the folder, then, with the verdict
// shown, Tab through the rest, each disclosure opened with Space; each stop
// must show its focus. Their faults, each listed on the errors' stream, give
// the status INACCESSIBLE once the report is printed.
//   node run-page.mjs PAGE BROWSER [--engine chromium|firefox|webkit] [--drop]
//        [--console NAME] [--at PATH] [--screenshot PNG] [--deadline SECONDS]
//        [--timing] [--axe AXE_MIN_JS] [--keyboard] [--type-while-listing]
//        [--console-while-listing] FOLDER [--then FOLDER2]
// BROWSER is the engine's program: chromium, firefox-esr, or WebKit's
// MiniBrowser. Each engine is driven by its own protocol (engines/*.mjs);
// where its driver can't hand the page a folder, the folder's files go in
// (a game's folder, with no folder in it) or a drop made in the page stands
// for the browser's own (a card's tree). --then picks FOLDER2 while FOLDER is
// being read: the verdict must then be FOLDER2's. --type-while-listing types
// PATH in the place field only once the last folder is dropped, before the
// page has its files; --console-while-listing chooses NAME so, and the
// list's first other console before: the last folder then goes in as a drop
// made in the page, whose entries are held back until the typing or the
// choice is done, and the verdict must be the last folder's, for the console
// and place shown.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, realpathSync, rmSync, writeFileSync }
  from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";

// Exit statuses of the driver's own, past the check's: the browser or the
// driver broke, or the page gave no verdict, so the page's verdict is
// unknown; or the page, settled, shows no verdict (it asks which console);
// or, with --axe or --keyboard, the page has a fault that they find.
const BROKEN = 10, NO_VERDICT = 11, INACCESSIBLE = 12;
// Allows for a loaded machine and a browser's first start: a guard against
// hangs, not a measure (--deadline sets another).
const DEADLINE_SECONDS = 240;

const [page, program, ...rest] = process.argv.slice(2);
const options = { engine: "chromium", console: "", at: "", drop: false, screenshot: "",
                  deadline: DEADLINE_SECONDS, timing: false, axe: "", keyboard: false,
                  typeWhileListing: false, consoleWhileListing: false, folders: [] };
for (let i = 0; i < rest.length; ++i) {
  const word = rest[i];
  if (word === "--drop") options.drop = true;
  else if (word === "--engine") options.engine = rest[++i];
  else if (word === "--console") options.console = rest[++i];
  else if (word === "--at") options.at = rest[++i];
  else if (word === "--screenshot") options.screenshot = rest[++i];
  else if (word === "--then") options.folders.push(rest[++i]);
  else if (word === "--deadline") options.deadline = Number(rest[++i]);
  else if (word === "--timing") options.timing = true;
  else if (word === "--axe") options.axe = rest[++i];
  else if (word === "--keyboard") options.keyboard = true;
  else if (word === "--type-while-listing") options.typeWhileListing = true;
  else if (word === "--console-while-listing") options.consoleWhileListing = true;
  else options.folders.unshift(word);
}

// The race of --type-while-listing and --console-while-listing.
const racing = options.typeWhileListing || options.consoleWhileListing;

// Where the driver is, for the message of a page that gives no verdict.
let stage = `starting ${options.engine}`;
const processes = [];
let engine = null, finishing = false;
// Every place where a browser writes is a folder of the driver's, removed at
// the end: its profile, HOME and XDG's folders under it, and its TMPDIR.
const profile = mkdtempSync(join(tmpdir(), "check-page-"));
const removed = [profile];

// A fresh folder whose path has at most LENGTH characters, for a browser's
// sockets (a socket's path has at most 107 bytes): under TMPDIR where it is
// short enough, else under the first other place for them that is.
function shortTemp(length) {
  const places = [tmpdir(), process.env.XDG_RUNTIME_DIR, "/tmp", "/dev/shm"];
  for (const place of places.filter((place) => place && place.length <= length)) {
    try {
      const folder = mkdtempSync(join(place, "page-"));
      removed.push(folder);
      return folder;
    } catch {}
  }
  throw new Error(`TMPDIR (${tmpdir()}) has over ${length} characters, and no folder for ` +
                  `the browser's sockets has fewer: give a shorter TMPDIR`);
}
// The browsers' TMPDIR, where Chromium puts its sockets, as
// TMPDIR/org.chromium.Chromium.XXXXXX/SingletonSocket.
let temp = "";

// Closes the browser and what runs it, removes its profile and exits.
async function finish(status, message) {
  if (finishing) return;
  finishing = true;
  // Also the status of a node that ends once nothing is left to wait for.
  process.exitCode = status;
  clearTimeout(timer);
  if (message) process.stderr.write(message + "\n");
  if (status === BROKEN) process.stderr.write(browserMessages());
  if (engine) await Promise.race([engine.close().catch(() => {}), sleep(5000)]);
  for (const child of processes.slice().reverse()) await stop(child);
  for (const folder of removed) rmSync(folder, { recursive: true, force: true, maxRetries: 10 });
  process.exit(status);
}
const broken = (message) => finish(BROKEN, message);
const timer = setTimeout(() => broken(`the page gave no verdict within ${options.deadline} s: ` +
                                      `it stopped at ${stage}`), options.deadline * 1000);
process.on("uncaughtException", (error) => broken(`${stage}: ${error.stack || error}`));
for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"])
  process.on(signal, () => broken(`the driver was stopped (${signal}) at ${stage}`));
process.on("unhandledRejection", (error) => broken(`${stage}: ${error.stack || error}`));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each program the engine runs, its messages kept for a BROKEN status; one
// that ends while the driver needs it breaks the run. Each runs in a session
// of its own, which stop() ends whole. Its locale is C.UTF-8 whatever the
// driver's, or none: the names of the cards' files are UTF-8, and Chromium
// without one can't read a file whose name isn't ASCII.
function run(command, args, { stdio = ["ignore", "pipe", "pipe"], env = {} } = {}) {
  temp ||= shortTemp(60);
  const child = spawn(command, args, {
    stdio, detached: true,
    env: { ...process.env, LC_ALL: "C.UTF-8", HOME: profile, TMPDIR: temp,
           XDG_CONFIG_HOME: join(profile, "config"), XDG_CACHE_HOME: join(profile, "cache"),
           XDG_DATA_HOME: join(profile, "data"), XDG_STATE_HOME: join(profile, "state"),
           XDG_RUNTIME_DIR: temp, ...env } });
  child.messages = "";
  for (const stream of [child.stdout, child.stderr])
    if (stream) stream.on("data", (data) => { child.messages += data; });
  for (const stream of child.stdio) if (stream) stream.on("error", () => {});
  child.on("error", (error) => broken(`${command} can't run: ${error.message}`));
  child.on("exit", (code, signal) => {
    if (!finishing) broken(`${basename(command)} ended (${signal || `status ${code}`}) ` +
                           `at ${stage}`);
  });
  processes.push(child);
  return child;
}
function browserMessages() {
  // Chromium's complaints of a machine without D-Bus aside.
  const shown = (child) => child.messages.split("\n").filter((line) => !/dbus/.test(line))
                                .join("\n").slice(-4000);
  return processes.map((child) => child.messages ? `--- ${basename(child.spawnfile)}:\n` +
                                                   shown(child) : "").join("");
}
// The processes of a session that still run: a zombie, which nobody may
// reap, writes nothing.
function sessionOf(session) {
  return readdirSync("/proc").filter((name) => /^[0-9]+$/.test(name)).filter((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      const [state, , , sid] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      return state !== "Z" && Number(sid) === session;
    } catch {
      return false;
    }
  }).map(Number);
}
// Ends a program and every process it started (its session, which the
// browsers' own processes stay in), and waits until none is left, so that
// none writes in the folders once they are removed: those still running
// 5 s after SIGTERM are killed.
async function stop(child) {
  if (!child.pid) return;
  for (const signal of ["SIGTERM", "SIGKILL"]) {
    let left = sessionOf(child.pid);
    for (const pid of left) {
      try {
        process.kill(pid, signal);
      } catch {}
    }
    for (let waited = 0; left.length && waited < 5000; waited += 50) {
      await sleep(50);
      left = sessionOf(child.pid);
    }
    if (!left.length) return;
  }
}

// The files under a folder, with their paths from it.
function filesUnder(folder, prefix = "") {
  return readdirSync(folder, { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1)
    .flatMap((entry) => entry.isDirectory()
      ? filesUnder(join(folder, entry.name), `${prefix}${entry.name}/`)
      : [`${prefix}${entry.name}`]);
}

// A drop made in the page, for an engine whose driver can't drop a folder:
// its dataTransfer's item stands for the folder dropped, with the methods
// that this engine's own items have (a handle, an entry), over the files set
// on the stand-in field, under their paths. Its callbacks come as the
// engine's do, each a task of its own (a message, which no timer's clamping
// delays), and a folder's entries in the engine's batches (its
// readEntriesBatch), so that the time from the drop is the page's. Where
// held, its entries are given only once window[RELEASE]() is called.
const RELEASE = "run-page: release";
function standInDrop(name, paths, held) {
  const batch = engine.readEntriesBatch;
  return `(() => {
    const paths = ${JSON.stringify(paths)};
    const batch = ${batch === Infinity ? "Infinity" : batch};
    // A task, as the engine's callbacks are.
    const tasks = [], channel = new MessageChannel();
    channel.port1.onmessage = () => tasks.shift()();
    const task = (run) => {
      tasks.push(run);
      channel.port2.postMessage(0);
    };
    const released = ${held} ? new Promise((resolve) => {
      window[${JSON.stringify(RELEASE)}] = resolve;
    }) : Promise.resolve();
    const files = document.getElementById("stand-in").files;
    const tree = { name: ${JSON.stringify(name)}, folders: new Map(), files: [] };
    paths.forEach((path, i) => {
      const parts = path.split("/");
      let folder = tree;
      for (const part of parts.slice(0, -1)) {
        if (!folder.folders.has(part))
          folder.folders.set(part, { name: part, folders: new Map(), files: [] });
        folder = folder.folders.get(part);
      }
      folder.files.push(files[i]);
    });
    const handle = (folder) => ({
      kind: "directory", name: folder.name,
      values() {
        const all = [...folder.folders.values()].map(handle).concat(folder.files.map((file) =>
          ({ kind: "file", name: file.name, getFile: () => Promise.resolve(file) })));
        return { next: () => released.then(() => all.length ? { done: false, value: all.shift() }
                                                             : { done: true }) };
      } });
    const entry = (folder) => ({
      isDirectory: true, isFile: false, name: folder.name,
      createReader() {
        let all = [...folder.folders.values()].map(entry).concat(folder.files.map((file) =>
          ({ isDirectory: false, isFile: true, name: file.name,
             file: (done) => task(() => done(file)) })));
        return { readEntries: (done) => released.then(() =>
          task(() => done(all.splice(0, batch)))) };
      } });
    const item = { kind: "file", type: "", getAsFile: () => null };
    if ("getAsFileSystemHandle" in DataTransferItem.prototype)
      item.getAsFileSystemHandle = () => Promise.resolve(handle(tree));
    if ("webkitGetAsEntry" in DataTransferItem.prototype)
      item.webkitGetAsEntry = () => entry(tree);
    const data = { items: [item], files: [], types: ["Files"], dropEffect: "copy",
                   effectAllowed: "all" };
    const zone = document.getElementById("drop");
    for (const type of ["dragenter", "dragover", "drop"]) {
      const event = new DragEvent(type, { bubbles: true, cancelable: true });
      Object.defineProperty(event, "dataTransfer", { value: data });
      zone.dispatchEvent(event);
    }
    return Object.keys(item).filter((key) => key !== "getAsFile" && key.startsWith("getAs") ||
                                             key.startsWith("webkit"));
  })()`;
}

// A field that holds fewer files than the folder would give "no launcher"
// for the wrong reason.
async function holdsAll(selector, expected) {
  const held = await engine.evaluate(`document.querySelector(${JSON.stringify(selector)})` +
                                     `.files.length`);
  if (held !== expected)
    throw new Error(`the field ${selector} holds ${held} files, not the folder's ${expected}`);
}

// Gives the page one folder, as this engine's driver can; heldBack, as a drop
// made in the page whose entries are held back (standInDrop). Gives the
// number of files that the folder field must then hold, where it was given
// them.
async function give(folder, heldBack = false) {
  const paths = filesUnder(folder);
  const whole = paths.map((path) => join(folder, path));
  if (options.drop && engine.dropFolder && !heldBack) return engine.dropFolder("#drop", folder);
  if (!options.drop && !heldBack &&
      (engine.pickFolder || !paths.some((path) => path.includes("/")))) {
    await engine.setFiles("#folder", engine.pickFolder ? [folder] : whole);
    return paths.length;
  }
  // A card's tree, or a drop, where the driver can give neither; or a drop
  // held back.
  await engine.evaluate(`(() => {
    document.getElementById("stand-in")?.remove();
    const field = document.createElement("input");
    Object.assign(field, { type: "file", multiple: true, id: "stand-in" });
    field.style = "position: fixed; left: 0; top: 0; opacity: 0";
    document.body.appendChild(field);
  })()`);
  await engine.setFiles("#stand-in", whole);
  await holdsAll("#stand-in", paths.length);
  const names = await engine.evaluate(`Array.from(document.getElementById("stand-in").files,
                                                  (file) => file.name)`);
  if (names.join("/") !== paths.map((path) => basename(path)).join("/"))
    throw new Error(`the stand-in field holds ${names.join(", ")}, not ${paths.join(", ")}`);
  // The frames that the field set so needs painted first, so that none of
  // that work falls in the page's time from the drop.
  await engine.evaluate("new Promise((done) => requestAnimationFrame(() => " +
                        "requestAnimationFrame(() => done(true))))");
  const methods = await engine.evaluate(standInDrop(basename(folder), paths, heldBack));
  process.stderr.write(`${options.engine}: the folder dropped as an item with ` +
                       `${methods.join(", ")}\n`);
}

async function until(expression) {
  while (!(await engine.evaluate(expression))) await sleep(50);
}
const checkedCount = () => engine.evaluate("Number(document.body.dataset.checked || 0)");

// The faults that --axe and --keyboard find, a line each.
const faults = [];
// A step that can't be taken by keyboard: the flow goes no further.
class KeyboardFault extends Error {}

// axe-core's findings on the page as it shows now (when), with its default
// rules: each rule broken, with the elements that break it. Its script goes
// into the page the first time.
let axeIn = false;
async function axeFindings(when) {
  if (!axeIn) await engine.evaluate(`${readFileSync(options.axe, "utf8")}\n;true`);
  axeIn = true;
  const found = await engine.evaluate(`axe.run(document).then((results) =>
    results.violations.map((rule) => ({
      id: rule.id, help: rule.help, targets: rule.nodes.map((node) => node.target.join(" ")) })))`);
  for (const rule of found)
    faults.push(`axe, ${when}: ${rule.id} (${rule.help}): ${rule.targets.join(", ")}`);
}

// The element that has the focus, by its id (#id) or its tag and text, and
// whether it shows it: :focus-visible, with an outline or a shadow.
const focused = () => engine.evaluate(`(() => {
  const element = document.activeElement;
  if (!element || element === document.body) return { name: "the page", shown: true };
  const style = getComputedStyle(element);
  const ring = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0 ||
               style.boxShadow !== "none";
  return { name: element.id ? "#" + element.id : element.tagName.toLowerCase() + " " +
                 JSON.stringify(element.textContent.trim().slice(0, 40)),
           shown: element.matches(":focus-visible") && ring };
})()`);

// Presses Tab (with shift, Shift+Tab) once; the stop reached must show
// its focus.
async function tab(shift = false) {
  await engine.press("Tab", { shift });
  const stop = await focused();
  if (!stop.shown) faults.push(`keyboard: ${stop.name} doesn't show that it has the focus`);
  return stop.name;
}

// Tab (or Shift+Tab) to the element wanted: the next stop, or within more
// stops where more are allowed before it.
async function tabTo(wanted, what, { shift = false, more = 0 } = {}) {
  const passed = [];
  for (;;) {
    const name = await tab(shift);
    if (name === wanted) return;
    passed.push(name);
    if (passed.length > more)
      throw new KeyboardFault(`keyboard: ${shift ? "Shift+Tab" : "Tab"} reaches ` +
                              `${passed.join(", then ")}, not ${what} (${wanted})`);
  }
}

// The console's list, changed by its arrow keys to the console wanted.
async function chooseByKeys(wanted) {
  const value = () => engine.evaluate(`document.getElementById("console").value`);
  for (const key of ["ArrowDown", "ArrowUp"]) {
    for (let last = null, now = await value(); now !== wanted && now !== last;
         last = now, now = await value())
      await engine.press(key);
  }
  if ((await value()) !== wanted)
    throw new KeyboardFault(`keyboard: the console's list's arrows don't reach ${wanted}`);
}

// The controls that a key must reach once the verdict shows: those of the
// verdict and the report.
const reportControls = () => engine.evaluate(`Array.from(document.querySelectorAll(
  ":is(#verdict, #report) :is(a[href], button, summary, input, select, textarea, [tabindex])"),
  (element) => element.tabIndex < 0 ? "" : element.id ? "#" + element.id :
    element.tagName.toLowerCase() + " " + JSON.stringify(element.textContent.trim().slice(0, 40)))
  .filter(Boolean)`);

// From the folder's button, with the verdict shown, Tab through the rest of
// the page: each control of the report must be reached, each disclosure
// opened by Space.
async function tabThroughReport() {
  const wanted = await reportControls(), reached = new Set();
  for (let name = await tab(); name !== "the page" && !reached.has(name); name = await tab()) {
    reached.add(name);
    if (!name.startsWith("summary ")) continue;
    const open = () => engine.evaluate(`document.activeElement.parentElement.open`);
    const before = await open();
    await engine.press(" ");
    if ((await open()) === before) faults.push(`keyboard: Space doesn't open or close ${name}`);
  }
  for (const name of wanted.filter((name) => !reached.has(name)))
    faults.push(`keyboard: Tab never reaches ${name} of the report`);
}

// The value of the console's option that the console NAME names, as the
// options show it; "" where none does.
const consoleOption = (name) => engine.evaluate(`(() => {
  const wanted = ${JSON.stringify(name.toLowerCase())};
  const option = Array.from(document.getElementById("console").options).find((o) =>
    o.value === wanted || o.textContent.toLowerCase().split(/[ ,]+/).includes(wanted));
  return option ? option.value : "";
})()`);

// Chooses the console from the page's list by its name, as its options show
// it; or, other, the list's first other console.
async function choose(name, other = false) {
  const named = await consoleOption(name);
  const value = !other ? named : await engine.evaluate(`Array.from(
    document.getElementById("console").options).find((o) =>
      o.value && !o.disabled && o.value !== ${JSON.stringify(named)})?.value ?? ""`);
  if (!value) throw new Error(`the page offers no console ${other ? "other than " : ""}${name}`);
  await engine.evaluate(`(() => {
    const select = document.getElementById("console");
    select.focus();
    select.value = ${JSON.stringify(value)};
    select.dispatchEvent(new Event("change", { bubbles: true }));
  })()`);
}

// The console chosen, the place typed and the folders given by the
// driver's own means; gives what give() gives of the last (held), and the
// count of verdicts after which the one to take comes (before).
async function byDriver(folders) {
  stage = "the console's list";
  if (options.console) await choose(options.console, options.consoleWhileListing);
  if (options.at && !options.typeWhileListing) await engine.type("#at", options.at);

  stage = "the pick";
  // The verdict is one shown after this count: with the race, after the
  // last folder's drop, which stops the check of the one before.
  let before = await checkedCount();
  let held;
  for (const [i, folder] of folders.entries()) {
    // The next folder as soon as the page reads this one (a promise kept
    // under a name that no script of the page's has).
    const next = i + 1 < folders.length;
    if (next) await engine.evaluate(`void (window["run-page: reading"] = new Promise((resolve) => {
      const body = document.body;
      const reading = () => body.dataset.reads > 0 && (resolve(true), true);
      if (!reading()) new MutationObserver(reading).observe(body, { attributes: true });
    }))`);
    if (racing && !next) {
      // Dropped, its entries held back while the console or place changes.
      await give(folder, true);
      before = await checkedCount();
      stage = "the race";
      if (options.consoleWhileListing) await choose(options.console);
      if (options.typeWhileListing) await engine.type("#at", options.at);
      await engine.evaluate(`window[${JSON.stringify(RELEASE)}]()`);
    } else {
      held = await give(folder);
      if (next) await engine.evaluate(`window["run-page: reading"]`);
    }
  }
  return { held, before };
}

// The same by keys alone, from the page's top: the console's list, the
// folder's button and the place field in that order.
async function byKeyboard(folder) {
  stage = "the keyboard: the console's list";
  await tabTo("#console", "the console's list", { more: 5 });
  if (options.console) {
    const value = await consoleOption(options.console);
    if (!value) throw new Error(`the page offers no console ${options.console}`);
    await chooseByKeys(value);
  }
  stage = "the keyboard: the folder's button and the place field";
  await tabTo("#drop", "the folder's button");
  await tabTo("#at", "the place field");
  for (const character of options.at) await engine.press(character);
  const typed = await engine.evaluate(`document.getElementById("at").value`);
  if (typed !== options.at)
    throw new KeyboardFault(`keyboard: the place field holds ${JSON.stringify(typed)}, not ` +
                            `${JSON.stringify(options.at)} as typed`);
  await tabTo("#drop", "the folder's button", { shift: true });
  stage = "the keyboard: the pick";
  if (!(await engine.chooseWith("Enter", folder)))
    throw new KeyboardFault("keyboard: Enter on the folder's button opens no file chooser");
}

async function main() {
  if (!page || !program || options.folders.length === 0 ||
      options.typeWhileListing && !options.at || options.consoleWhileListing && !options.console)
    return finish(4, "usage: node run-page.mjs PAGE BROWSER [--engine chromium|firefox|webkit] " +
                     "[--drop] [--console NAME] [--at PATH] [--screenshot PNG] " +
                     "[--deadline SECONDS] [--timing] [--axe AXE_MIN_JS] [--keyboard] " +
                     "[--type-while-listing] [--console-while-listing] " +
                     "FOLDER [--then FOLDER2]");
  const layer = await import(`./engines/${options.engine}.mjs`).catch(() => null);
  if (!layer) return finish(4, `no engine ${options.engine}: chromium, firefox or webkit`);
  if (options.keyboard && (options.drop || options.folders.length > 1 || racing))
    return finish(4, "--keyboard picks one folder: no --drop, no --then, no race");
  const folders = options.folders.map((folder) => realpathSync(folder));
  const pageUrl = pathToFileURL(realpathSync(page)).href;
  engine = await layer.start({ program, profile, run, sleep });

  stage = "loading the page";
  await engine.open(pageUrl);
  await until("document.readyState === 'complete' && document.body.dataset.ready === 'yes'");

  if (options.axe) {
    stage = "axe-core, before the pick";
    await axeFindings("before the pick");
  }
  if (options.keyboard && !engine.press)
    return finish(4, `--keyboard: the driver of ${options.engine} presses no keys`);
  let before = await checkedCount(), held;
  try {
    if (options.keyboard) await byKeyboard(folders[0]);
    else ({ held, before } = await byDriver(folders));
  } catch (error) {
    if (!(error instanceof KeyboardFault)) throw error;
    for (const fault of faults) process.stderr.write(`${fault}\n`);
    return finish(INACCESSIBLE, error.message);
  }

  // The verdict: the last one shown, once the page shows no other.
  stage = "the check";
  await until(`Number(document.body.dataset.checked || 0) > ${before}`);
  if (folders.length > 1 || racing) {
    let seen = await checkedCount();
    for (let again = 0; again < 2;) {
      await sleep(500);
      const now = await checkedCount();
      again = now === seen ? again + 1 : 0;
      seen = now;
    }
  }
  // The page's measure of the verdict shown, once it is painted.
  if (options.timing)
    await until(`document.body.dataset.measured === document.body.dataset.checked`);
  const shown = await engine.evaluate(`({
    status: document.getElementById("verdict").dataset.status ?? "none",
    verdict: document.getElementById("verdict").textContent,
    report: document.getElementById("report").textContent,
    // The page's measure, in ms: check.js names it.
    measured: performance.getEntriesByName("pick to verdict").at(-1)?.duration ?? null,
    // Its rounds of reads, from the last pick: each round's mark.
    rounds: performance.getEntriesByName("round").map((mark) => mark.startTime -
      (performance.getEntriesByName("pick").at(-1)?.startTime ?? 0)) })`);
  if (held !== undefined) await holdsAll("#folder", held);

  // Whatever the page asked for beyond its own file (and data: URLs): what
  // the engine's protocol saw, and what the page's own resource timing holds.
  stage = "the page's requests";
  const timed = await engine.evaluate("performance.getEntriesByType('resource')" +
                                      ".map((entry) => entry.name)");
  const requests = [...engine.requests(), ...timed]
    .filter((url) => !url.startsWith("data:") && url !== pageUrl);
  if (requests.length) throw new Error(`the page asked for ${requests.join(", ")}`);
  if (options.screenshot) {
    stage = "the screenshot";
    // Once the page has painted what it shows: two frames on.
    await engine.evaluate("new Promise((done) => requestAnimationFrame(() => " +
                          "requestAnimationFrame(() => done(true))))");
    writeFileSync(options.screenshot, await engine.screenshot());
  }
  if (options.axe) {
    stage = "axe-core, with the verdict shown";
    await axeFindings("with the verdict shown");
  }
  if (options.keyboard) {
    stage = "the keyboard: the report";
    await tabThroughReport();
  }
  const status = shown.status === "none" ? NO_VERDICT : Number(shown.status);
  if (!Number.isInteger(status)) throw new Error(`the page shows no status: ${shown.verdict}`);
  if (options.timing) {
    if (shown.measured === null) throw new Error("the page measured no check from a pick");
    process.stderr.write(`timing: ${(shown.measured / 1000).toFixed(3)} s from the pick to ` +
                         `the verdict, its rounds from ` +
                         `${shown.rounds.filter((at) => at >= 0).map((at) => (at / 1000).toFixed(3))
                                        .join(", ")} s\n`);
  }
  // The report as launcher-check prints it, then the verdict as the page
  // puts it above: its sentence and the launchers it names.
  const verdict = shown.verdict.split("\n").map((line) => `verdict: ${line}\n`).join("");
  process.stdout.write(`${shown.report}${verdict}`);
  if (faults.length) {
    for (const fault of faults) process.stderr.write(`${fault}\n`);
    return finish(INACCESSIBLE, `${faults.length} faults of the page's use by everyone`);
  }
  return finish(status);
}
main().catch((error) => broken(`${stage}: ${error.stack || error}`));
