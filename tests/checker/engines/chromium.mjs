// Chromium, headless, over its DevTools protocol on the pipe that
// --remote-debugging-pipe opens. Every host name fails to resolve. Its
// driver gives the folder field a folder, and drops a folder on the page;
// it presses keys as a keyboard does, and answers the file chooser that a
// key opens with a folder.
import { join } from "node:path";

// The keys pressed by name: their codes, and the character each types.
const keys = {
  Tab: { code: "Tab", keyCode: 9 }, Enter: { code: "Enter", keyCode: 13, text: "\r" },
  " ": { code: "Space", keyCode: 32, text: " " }, ArrowDown: { code: "ArrowDown", keyCode: 40 },
  ArrowUp: { code: "ArrowUp", keyCode: 38 },
};

export async function start({ program, profile, run, sleep }) {
  const browser = run(program, [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
    "--no-first-run", "--no-default-browser-check", "--remote-debugging-pipe",
    "--window-size=1024,768", "--host-resolver-rules=MAP * ~NOTFOUND",
    `--user-data-dir=${join(profile, "chromium")}`, "about:blank",
  ], { stdio: ["ignore", "pipe", "pipe", "pipe", "pipe"] });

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
        if (message.error) reject(new Error(`${message.error.message} (chromium)`));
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

  const { targetInfos } = await send("Target.getTargets");
  const target = targetInfos.find((info) => info.type === "page");
  const { sessionId } = await send("Target.attachToTarget",
                                   { targetId: target.targetId, flatten: true });
  const on = (method, params) => send(method, params, sessionId);
  const requests = [], choosers = [];
  listeners.push((message) => {
    if (message.sessionId !== sessionId) return;
    if (message.method === "Network.requestWillBeSent") requests.push(message.params.request.url);
    if (message.method === "Page.fileChooserOpened") choosers.push(message.params);
  });
  await on("Network.enable");
  await on("Page.enable");
  // Focus as in a window in front, where headless has none.
  await on("Emulation.setFocusEmulationEnabled", { enabled: true });

  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await on("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ||
                                          exceptionDetails.text);
    return result.value;
  };
  const nodeOf = async (selector) => {
    const { root } = await on("DOM.getDocument");
    return (await on("DOM.querySelector", { nodeId: root.nodeId, selector })).nodeId;
  };
  return {
    open: (url) => on("Page.navigate", { url }),
    evaluate,
    async type(selector, text) {
      await evaluate(`document.querySelector(${JSON.stringify(selector)}).focus()`);
      await on("Input.insertText", { text });
      await evaluate(`document.querySelector(${JSON.stringify(selector)}).blur()`);
    },
    setFiles: async (selector, files) =>
      on("DOM.setFileInputFiles", { nodeId: await nodeOf(selector), files }),
    pickFolder: true,
    // Where the drop zone shows, scrolled into view as a person would.
    async dropFolder(selector, folder) {
      const { x, y } = await evaluate(`(() => {
        const zone = document.querySelector(${JSON.stringify(selector)});
        zone.scrollIntoView({ block: "center" });
        const box = zone.getBoundingClientRect();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      })()`);
      const data = { items: [], files: [folder], dragOperationsMask: 1 };
      for (const type of ["dragEnter", "dragOver", "drop"])
        await on("Input.dispatchDragEvent", { type, x, y, data });
    },
    // A key pressed and let go: its name as KeyboardEvent.key gives it, or
    // a character, which it types.
    async press(key, { shift = false } = {}) {
      const named = keys[key] || { code: "", keyCode: key.toUpperCase().charCodeAt(0), text: key };
      const event = { key, code: named.code, windowsVirtualKeyCode: named.keyCode,
                      modifiers: shift ? 8 : 0 };
      await on("Input.dispatchKeyEvent", { type: "keyDown", ...event, text: named.text,
                                           unmodifiedText: named.text });
      await on("Input.dispatchKeyEvent", { type: "keyUp", ...event });
    },
    // The file chooser that key opens, answered with folder, as a person
    // picks it there; false where the key opens none.
    async chooseWith(key, folder) {
      await on("Page.setInterceptFileChooserDialog", { enabled: true });
      choosers.length = 0;
      await this.press(key);
      for (let wait = 0; !choosers.length && wait < 200; ++wait) await sleep(50);
      await on("Page.setInterceptFileChooserDialog", { enabled: false });
      if (!choosers.length) return false;
      await on("DOM.setFileInputFiles", { backendNodeId: choosers[0].backendNodeId,
                                          files: [folder] });
      return true;
    },
    // How many entries a folder's reader (readEntries) hands out in a call:
    // a hundred, as its file system backend lists them.
    readEntriesBatch: 100,
    requests: () => requests,
    screenshot: async () =>
      Buffer.from((await on("Page.captureScreenshot", { format: "png" })).data, "base64"),
    close: () => send("Browser.close"),
  };
}
