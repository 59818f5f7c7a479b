// The card check on its page, in headless chromium, used as a person uses it:
// the page opened from file://, the console chosen from its list, the
// folder's path on the card typed where given, and the card's folder picked
// in the folder field (or, with --drop, dragged onto the page; with --then,
// FOLDER2 picked next while FOLDER is still read: the verdict is FOLDER2's).
// Without --console, the console's list is left as the page opens it.
// Prints the report that the page shows, and exits with its verdict's
// status, as launcher-check does (NO_VERDICT where it shows none). Every
// host name fails to resolve, and a page that asks for anything but its own
// file fails: it needs no network. The browser is driven over its DevTools
// protocol, on the pipe that --remote-debugging-pipe opens.
//   node run-page.mjs PAGE CHROMIUM [--drop] [--console NAME] [--at PATH] FOLDER
//                     [--then FOLDER2]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, realpathSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [page, chromium, ...rest] = process.argv.slice(2);
let console_ = "", at = "", folder = "", then = "", drop = false;
for (let i = 0; i < rest.length; ++i) {
  if (rest[i] === "--drop") drop = true;
  else if (rest[i] === "--console") console_ = rest[++i];
  else if (rest[i] === "--at") at = rest[++i];
  else if (rest[i] === "--then") then = rest[++i];
  else folder = rest[i];
}
// Exit statuses of the driver's own, past the check's.
const BROKEN = 10, NO_VERDICT = 11;

const profile = mkdtempSync(join(tmpdir(), "check-page-"));
const browser = spawn(chromium, [
  "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
  "--no-default-browser-check", "--remote-debugging-pipe", "--window-size=1024,768",
  "--host-resolver-rules=MAP * ~NOTFOUND", `--user-data-dir=${profile}`, "about:blank",
], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let browserErrors = "";
browser.stderr.on("data", (data) => { browserErrors += data; });

// Closes the browser, waits for it to end, removes its profile and exits.
function finish(status, message) {
  if (message) process.stderr.write(message + "\n");
  const killer = setTimeout(() => browser.kill("SIGKILL"), 5000);
  browser.once("exit", () => {
    clearTimeout(killer);
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    process.exit(status);
  });
  if (browser.exitCode !== null || browser.signalCode !== null) browser.emit("exit");
  else send("Browser.close").catch(() => browser.kill("SIGKILL"));
}
const timer = setTimeout(() => finish(BROKEN, "the page gave no verdict within 60 s\n" +
                                           browserErrors), 60000);

// The protocol: JSON messages, each ended by a NUL byte.
let nextId = 1, received = "";
const waiting = new Map(), listeners = [];
browser.stdio[4].on("data", (data) => {
  received += data.toString("utf8");
  let end;
  while ((end = received.indexOf("\0")) >= 0) {
    const message = JSON.parse(received.slice(0, end));
    received = received.slice(end + 1);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of listeners) listener(message);
    }
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

try {
  const { targetInfos } = await send("Target.getTargets");
  const target = targetInfos.find((info) => info.type === "page");
  const { sessionId } = await send("Target.attachToTarget",
                                   { targetId: target.targetId, flatten: true });
  const on = (method, params) => send(method, params, sessionId);
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await on("Runtime.evaluate",
                                                  { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(JSON.stringify(exceptionDetails));
    return result.value;
  };
  const until = async (expression) => {
    while (!(await evaluate(expression))) await sleep(50);
  };
  // Whatever the page asks for beyond its own file (and data: URLs).
  const pageUrl = pathToFileURL(realpathSync(page)).href;
  const requests = [];
  listeners.push((message) => {
    if (message.sessionId === sessionId && message.method === "Network.requestWillBeSent") {
      const url = message.params.request.url;
      if (!url.startsWith("data:") && url !== pageUrl) requests.push(url);
    }
  });
  await on("Network.enable");
  await on("Page.enable");
  await on("Page.navigate", { url: pageUrl });
  await until("document.readyState === 'complete' && document.body.dataset.ready === 'yes'");

  // The console, chosen from the list by its name, as its options show it.
  const chosen = !console_ || await evaluate(`(() => {
    const select = document.getElementById("console");
    const wanted = ${JSON.stringify(console_.toLowerCase())};
    const option = Array.from(select.options).find((o) =>
      o.value === wanted || o.textContent.toLowerCase().split(/[ ,]+/).includes(wanted));
    if (!option) return "";
    select.focus();
    select.value = option.value;
    select.dispatchEvent(new Event("change", { bubbles: true }));
    return option.textContent;
  })()`);
  if (!chosen) throw new Error(`the page offers no console ${console_}`);
  if (at) {
    await evaluate("document.getElementById('at').focus()");
    await on("Input.insertText", { text: at });
    await evaluate("document.getElementById('at').blur()");
  }

  // The folder, picked in the folder field, or dragged onto the page.
  const checked = await evaluate("Number(document.body.dataset.checked || 0)");
  if (drop) {
    // Where the drop zone shows, scrolled into view as a person would.
    const { x, y } = await evaluate(`(() => {
      const zone = document.getElementById("drop");
      zone.scrollIntoView({ block: "center" });
      const box = zone.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    })()`);
    const data = { items: [], files: [realpathSync(folder)], dragOperationsMask: 1 };
    for (const type of ["dragEnter", "dragOver", "drop"])
      await on("Input.dispatchDragEvent", { type, x, y, data });
  } else {
    const { root } = await on("DOM.getDocument");
    const { nodeId } = await on("DOM.querySelector",
                                { nodeId: root.nodeId, selector: "#folder" });
    await on("DOM.setFileInputFiles", { nodeId, files: [realpathSync(folder)] });
    if (then) {
      // The next folder as soon as the page reads the first.
      await on("Runtime.evaluate", { awaitPromise: true, expression: `new Promise((resolve) => {
        const body = document.body;
        const reading = () => body.dataset.reads !== "0" && (resolve(), true);
        if (!reading()) new MutationObserver(reading).observe(body, { attributes: true });
      })` });
      await on("DOM.setFileInputFiles", { nodeId, files: [realpathSync(then)] });
    }
  }
  await until(`Number(document.body.dataset.checked || 0) > ${checked}`);
  // Each read of the first folder ended: what it did with the bytes is shown.
  if (then) await until("document.body.dataset.reads === '0'");
  const shown = await evaluate(`({
    status: Number(document.getElementById("verdict").dataset.status ?? ${NO_VERDICT}),
    verdict: document.getElementById("verdict").textContent,
    report: document.getElementById("report").textContent })`);
  clearTimeout(timer);
  if (requests.length) throw new Error(`the page asked for ${requests.join(", ")}`);
  // The report as launcher-check prints it, then the verdict as the page
  // puts it above: its sentence and the launchers it names.
  const verdict = shown.verdict.split("\n").map((line) => `verdict: ${line}\n`).join("");
  process.stdout.write(`${shown.report}${verdict}`);
  await finish(shown.status);
} catch (error) {
  finish(BROKEN, `${error.stack}\n${browserErrors}`);
}
