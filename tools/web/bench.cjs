// The web game beside the native one: frames a second and frame times on the title and on
// a busy late level (the engine's own once-a-second statistics, from --stats and ?stats=1),
// the time from page load to the title, and what the page transfers, gzip-compressed as a
// web server sends it. The native game runs in a window on a virtual X server.
// usage: node bench.cjs WEB_DIR NATIVE_GAME [LEVEL]
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { serve, launch, waitFor, screen } = require("../../tests/web/browser.cjs");

const WIDTH = 1280, HEIGHT = 720;
const SECONDS = 8; // each case; the first two summaries (loading, roll-in) are left out
const webDir = path.resolve(process.argv[2]);
const nativeGame = path.resolve(process.argv[3]);
const level = Number(process.argv[4] || 72);

// "engine: 59.9 fps, steps 0.41 ms and drawing 1.20 ms a frame, longest frame 18.0 ms, ..."
const STATS = /engine: ([\d.]+) fps, steps ([\d.]+) ms and drawing ([\d.]+) ms a frame, longest frame ([\d.]+) ms/;
function summarise(lines) {
  const rows = lines.map((l) => STATS.exec(l)).filter(Boolean).slice(2).map((m) => m.slice(1).map(Number));
  if (!rows.length) return "no statistics";
  const mean = (i) => rows.reduce((sum, r) => sum + r[i], 0) / rows.length;
  // The loop's own time per frame; in a browser the drawing is only handed to the GPU
  // process, which rasterises later, so the interval between frames tells more.
  return `${mean(0).toFixed(1)} fps, a frame every ${(1000 / mean(0)).toFixed(1)} ms (longest ` +
         `${Math.max(...rows.map((r) => r[3])).toFixed(1)}), loop ${(mean(1) + mean(2)).toFixed(2)} ms a frame ` +
         `(steps ${mean(1).toFixed(2)} + drawing ${mean(2).toFixed(2)})`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function web(url, query, title) {
  const chromium = await launch(WIDTH, HEIGHT);
  try {
    const page = await chromium.browser.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    const start = Date.now();
    await page.goto(`${url}index.html?seed=5&stats=1${query}`);
    await waitFor(page, "the game to start", () => true, 90);
    const started = Date.now() - start;
    await waitFor(page, "the first screen", (s) => screen(s) === title, 90);
    const ready = Date.now() - start;
    await sleep(SECONDS * 1000);
    return { started, ready, stats: summarise(lines) };
  } finally {
    await chromium.close();
  }
}

function native(args) {
  return new Promise((resolve) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x900x24", "-nolisten", "tcp"],
                       { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    xvfb.stdio[3].once("data", (display) => {
      const env = { ...process.env, DISPLAY: `:${String(display).trim()}`, SDL_VIDEODRIVER: "x11" };
      delete env.WAYLAND_DISPLAY;
      const dataDir = fs.mkdtempSync("/tmp/fenmarrow-bench-");
      const game = spawn(nativeGame, ["--stats", "--mute", "--seed", "5", "--window", `${WIDTH}x${HEIGHT}`,
                                      "--data-dir", dataDir, ...args], { env });
      let text = "";
      game.stderr.on("data", (d) => { text += d; });
      setTimeout(() => game.kill(), (SECONDS + 2) * 1000);
      game.on("exit", () => {
        xvfb.kill();
        fs.rmSync(dataDir, { recursive: true, force: true });
        resolve(summarise(text.split("\n")));
      });
    });
  });
}

function transferSizes() {
  let total = 0;
  const rows = fs.readdirSync(webDir).sort().map((name) => {
    const raw = fs.readFileSync(path.join(webDir, name));
    const gzipped = zlib.gzipSync(raw, { level: 6 }).length;
    total += gzipped;
    return `  ${name.padEnd(20)} ${(raw.length / 1024).toFixed(0).padStart(7)} KiB, gzip ${(gzipped / 1024).toFixed(0).padStart(7)} KiB`;
  });
  return rows.concat(`  ${"total".padEnd(20)} ${"".padStart(11)} gzip ${(total / 1024).toFixed(0).padStart(7)} KiB`).join("\n");
}

async function main() {
  const { server, url } = await serve(webDir);
  try {
    const title = await web(url, "", "WelcomeLayer");
    const busy = await web(url, `&level=${level}`, "GameLayer");
    console.log(`page load to the game's first frame: ${title.started} ms; to the title (after the ` +
                `game's logo screen and fade): ${title.ready} ms; to level ${level}: ${busy.ready} ms`);
    console.log(`title      web    ${title.stats}`);
    console.log(`title      native ${await native([])}`);
    console.log(`level ${String(level).padEnd(4)} web    ${busy.stats}`);
    console.log(`level ${String(level).padEnd(4)} native ${await native(["--level", String(level)])}`);
    console.log("transfer size:\n" + transferSizes());
  } finally {
    server.close();
  }
}

main().catch((e) => { console.error(`bench: ${e.message}`); process.exitCode = 1; });
