// WebKit, Safari's engine: WebKitGTK's MiniBrowser, which has no headless
// mode, on a display of its own (Xvfb, on a display number it picks), driven
// by WebKitWebDriver over classic WebDriver, on a free port. Its driver sets
// files on a field, with no folder (a folder's path would put one empty
// file on the field): a card's tree goes in as a drop made in the page.
import { createServer } from "node:net";
import { basename } from "node:path";

const ENDED = "the browser ended: ";

// A port that the system picks, free when asked: WebKitWebDriver takes a
// number only, so another program may take it first, and it is asked anew.
const PORT_TRIES = 5;
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The display's number, which Xvfb writes on a pipe once it takes clients.
async function display(run) {
  const xvfb = run("Xvfb", ["-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                            "-nolisten", "unix"],
                   { stdio: ["ignore", "pipe", "pipe", "pipe"] });
  let written = "";
  return new Promise((resolve) => xvfb.stdio[3].on("data", (data) => {
    written += data;
    if (written.endsWith("\n")) resolve(`:${written.trim()}`);
  }));
}

// Every request to the network, through a proxy of the driver's, which
// answers none.
async function proxyRecording(requests) {
  const server = createServer((socket) => socket.once("data", (data) => {
    requests.push(data.toString("latin1").split(" ")[1]);
    socket.destroy();
  }));
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  server.unref();
  return `127.0.0.1:${server.address().port}`;
}

export async function start({ program, run, sleep }) {
  const requests = [], proxy = await proxyRecording(requests);
  // Without GL in software, its screenshots wait long, and show the page as
  // it was before the last changes.
  const env = { DISPLAY: await display(run), LIBGL_ALWAYS_SOFTWARE: "1" };
  let base = "", session = "", browserEnded = new Promise(() => {});
  const http = async (method, path, body) => {
    const response = await Promise.race([browserEnded, fetch(`${base}${path}`, {
      method, headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body) })]);
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${value.error}: ${value.message} (WebKitWebDriver)`);
    return value;
  };
  for (let tries = 1; !session; ++tries) {
    const port = await freePort();
    const driver = run("WebKitWebDriver", [`--port=${port}`], { env });
    base = `http://127.0.0.1:${port}`;
    // Until it answers, or ends (another program took the port).
    let ended = false;
    const watchers = driver.listeners("exit");
    driver.removeAllListeners("exit");
    driver.once("exit", () => { ended = true; });
    while (!ended && !(await http("GET", "/status").then(() => true, () => false)))
      await sleep(50);
    if (ended) {
      if (tries === PORT_TRIES)
        throw new Error(`WebKitWebDriver took none of ${PORT_TRIES} free ports:\n` +
                        driver.messages);
      continue;
    }
    for (const watcher of watchers) driver.on("exit", watcher);
    // WebKitWebDriver waits on for a browser that ended: a shell that
    // starts it says when it does, on the driver's output.
    browserEnded = new Promise((resolve, reject) => driver.stderr.on("data", () => {
      const ended = new RegExp(`${ENDED}(.*)`).exec(driver.messages);
      if (ended) reject(new Error(`${basename(program)} ended (${ended[1]})`));
    }));
    browserEnded.catch(() => {});
    session = `/session/${(await http("POST", "/session", { capabilities: { alwaysMatch: {
      proxy: { proxyType: "manual", httpProxy: proxy, sslProxy: proxy },
      "webkitgtk:browserOptions": { binary: "sh", args: [
        "-c", `"$0" "$@"; echo "${ENDED}status $?" >&2`, program, "--automation"] } } } }))
      .sessionId}`;
  }
  await http("POST", `${session}/window/rect`, { width: 1024, height: 768 }).catch(() => {});

  // The value, through JSON, of a script that may give a promise.
  async function evaluate(expression) {
    const answer = await http("POST", `${session}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => (${expression})).then(
                 (value) => done(JSON.stringify({ value })),
                 (error) => done(JSON.stringify({ error: String(error && error.stack || error) })));`,
      args: [] });
    const { value, error } = JSON.parse(answer);
    if (error) throw new Error(error);
    return value;
  }
  const element = async (selector) => Object.values(await http("POST", `${session}/element`,
    { using: "css selector", value: selector }))[0];
  const sendKeys = async (selector, text) =>
    http("POST", `${session}/element/${await element(selector)}/value`, { text });
  return {
    open: (url) => http("POST", `${session}/url`, { url }),
    evaluate,
    async type(selector, text) {
      await sendKeys(selector, text);
      await evaluate(`document.querySelector(${JSON.stringify(selector)}).blur()`);
    },
    // Paths one a line, as WebDriver sets several files.
    setFiles: (selector, files) => sendKeys(selector, files.join("\n")),
    // How many entries a folder's reader (readEntries) hands out in a call:
    // all of the folder's at the first (it lists the folder once), and none
    // at the next.
    readEntriesBatch: Infinity,
    requests: () => requests,
    screenshot: async () => Buffer.from(await http("GET", `${session}/screenshot`), "base64"),
    close: () => http("DELETE", session),
  };
}
