// What the browser test and the benchmark share: a static server for the page on the
// loopback address, Debian's Chromium driven headless through puppeteer-core, and the
// game's state read through its exported dump.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

// What a well set up static server compresses (docs/web.md): code and text, not pictures.
const COMPRESSED = new Set([".html", ".js", ".wasm", ".webmanifest"]);
const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to {server, url, version, sent}. A path
// may start with a tag ("/~slow/index.html" is "/index.html"): sent[tag] adds up the bytes of
// the files served under it as they are sent (code and text gzip-compressed). While
// `version` is set, the service worker is served as a new version of the game (its version
// with "-" and that word added), as a later build would be.
function serve(dir) {
  const served = { version: null, sent: {} };
  const gzipped = new Map();
  served.server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const tag = /^\/~([^/]+)/.exec(name);
    if (tag)
      name = name.slice(tag[0].length) || "/";
    const count = (bytes) => { if (tag) served.sent[tag[1]] = (served.sent[tag[1]] || 0) + bytes; };
    const file = path.join(dir, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    // As a plain static server: the browser may keep a file and asks whether it changed.
    const modified = fs.statSync(file).mtime.toUTCString();
    if (request.headers["if-modified-since"] === modified && path.basename(file) !== "sw.js") {
      response.writeHead(304).end();
      return;
    }
    const compress = COMPRESSED.has(path.extname(file)) && !(served.version && path.basename(file) === "sw.js") &&
      /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache", "Last-Modified": modified,
                              ...(compress ? { "Content-Encoding": "gzip" } : {}) });
    if (served.version && path.basename(file) === "sw.js") {
      const text = fs.readFileSync(file, "utf8").replace(/var VERSION = "([^"]*)"/, `var VERSION = "$1-${served.version}"`);
      count(Buffer.byteLength(text));
      response.end(text);
      return;
    }
    if (compress) {
      const key = `${file} ${modified}`;
      if (!gzipped.has(key))
        gzipped.set(key, zlib.gzipSync(fs.readFileSync(file)));
      count(gzipped.get(key).length);
      response.end(gzipped.get(key));
      return;
    }
    count(fs.statSync(file).size);
    fs.createReadStream(file).pipe(response);
  });
  served.close = () => served.server.close();
  return new Promise((resolve) => served.server.listen(0, "127.0.0.1", () => {
    served.url = `http://127.0.0.1:${served.server.address().port}/`;
    resolve(served);
  }));
}

function findChromium() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* next */ }
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

// Headless Chromium with WebGL in software and an empty profile; resolves to
// {browser, close()}.
async function launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "fenmarrow-chromium-"));
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required",
                `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                           userDataDir: profile, defaultViewport: { width, height, hasTouch: true } });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The game's dump as an object, or null before the game runs.
async function dump(page) {
  const text = await page.evaluate(() =>
    window.Module && Module._fen_dump && Module.calledRun ? Module.UTF8ToString(Module._fen_dump()) : null);
  return text ? JSON.parse(text) : null;
}

// Polls the dump until `test(dump)` holds; throws `what` after `seconds`.
async function waitFor(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The top layer of the running scene, once any transition is over.
const screen = (state) => (state.inTransition ? "" : state.layers[state.layers.length - 1]);

module.exports = { serve, launch, dump, waitFor, screen };
