// Firefox, headless, over WebDriver BiDi, which Firefox serves itself on a
// port that the system picks (--remote-debugging-port=0), spoken through
// Debian's node-ws (found on NODE_PATH). Its driver sets files on a field,
// with no folder: a card's tree goes in as a drop made in the page.
import { createRequire } from "node:module";
import { mkdirSync } from "node:fs";
import { join } from "node:path";

const WebSocket = createRequire(import.meta.url)("ws");

export async function start({ program, profile, run }) {
  const dir = join(profile, "firefox");
  mkdirSync(dir);
  const browser = run(program, ["--headless", "--no-remote", "--remote-debugging-port=0",
                                "--profile", dir, "about:blank"],
                      { env: { MOZ_CRASHREPORTER_DISABLE: "1" } });
  const address = await new Promise((resolve) => {
    const look = () => {
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(browser.messages);
      if (found) {
        browser.stderr.off("data", look);
        resolve(found[1]);
      }
    };
    browser.stderr.on("data", look);
  });

  const socket = new WebSocket(`${address}/session`);
  await new Promise((resolve, reject) => {
    socket.once("open", resolve);
    socket.once("error", reject);
  });
  let nextId = 1;
  const waiting = new Map(), requests = [];
  socket.on("message", (data) => {
    const message = JSON.parse(data.toString("utf8"));
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.type === "error") reject(new Error(`${message.error}: ${message.message}`));
      else resolve(message.result);
    } else if (message.method === "network.beforeRequestSent") {
      requests.push(message.params.request.url);
    }
  });
  socket.on("error", () => {});
  function send(method, params = {}) {
    const id = nextId++;
    socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
  }

  await send("session.new", { capabilities: {} });
  const context = (await send("browsingContext.getTree", {})).contexts[0].context;
  await send("session.subscribe", { events: ["network.beforeRequestSent"] });
  await send("browsingContext.setViewport", { context, viewport: { width: 1024, height: 768 } });

  // The value, through JSON: the protocol's own form of values aside.
  async function evaluate(expression) {
    const { result, exceptionDetails } = await send("script.evaluate", {
      expression: `(async () => JSON.stringify({ value: await (${expression}) }))()`,
      target: { context }, awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.text);
    return JSON.parse(result.value).value;
  }
  const element = async (selector) => (await send("browsingContext.locateNodes", {
    context, locator: { type: "css", value: selector } })).nodes[0];
  return {
    open: (url) => send("browsingContext.navigate", { context, url, wait: "complete" }),
    evaluate,
    async type(selector, text) {
      await evaluate(`document.querySelector(${JSON.stringify(selector)}).focus()`);
      const keys = [...text].flatMap((key) => [{ type: "keyDown", value: key },
                                               { type: "keyUp", value: key }]);
      await send("input.performActions", {
        context, actions: [{ type: "key", id: "keyboard", actions: keys }] });
      await evaluate(`document.querySelector(${JSON.stringify(selector)}).blur()`);
    },
    setFiles: async (selector, files) => send("input.setFiles", {
      context, element: { sharedId: (await element(selector)).sharedId }, files }),
    // How many entries a folder's reader (readEntries) hands out in a call:
    // all of the folder's at the first, and none at the next.
    readEntriesBatch: Infinity,
    requests: () => requests,
    screenshot: async () => Buffer.from(
      (await send("browsingContext.captureScreenshot", { context })).data, "base64"),
    async close() {
      await send("browser.close").catch(() => {});
      socket.close();
    },
  };
}
