// Chromium, headless, over its DevTools protocol on the pipe that
// --remote-debugging-pipe opens. Every host name fails to resolve. Its
// driver gives the folder field a folder, and drops a folder on the page.
import { join } from "node:path";

export async function start({ program, profile, run }) {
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
  const requests = [];
  listeners.push((message) => {
    if (message.sessionId === sessionId && message.method === "Network.requestWillBeSent")
      requests.push(message.params.request.url);
  });
  await on("Network.enable");
  await on("Page.enable");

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
    requests: () => requests,
    screenshot: async () =>
      Buffer.from((await on("Page.captureScreenshot", { format: "png" })).data, "base64"),
    close: () => send("Browser.close"),
  };
}
