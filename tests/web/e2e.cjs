// The web game in headless Chromium, as a player meets it:
// - a desktop window: the title comes by itself, sound after the first click, clicks and a
//   tap reach level 1, Escape pauses, a stock ball is fired and stays spent after a reload;
//   the page is installable, and once its service worker has the files, a reload with the
//   network off plays a level; a new version replaces the old cache at the next launch;
// - a phone held sideways (touch, 3x pixels): the first touch asks for the full screen and
//   a landscape lock, taps reach level 1, the screen stays awake there and not on the title,
//   the back gesture pauses; held upright, the "turn your device" picture;
// - two tabs: the second says the game is open elsewhere; "Play here" moves the save over
//   with nothing lost, and the first says it no longer saves;
// - storage blocked, no WebGL: the game starts and says so; a level named in the address
//   starts with its theme's pictures;
// - the start on an emulated 10 Mbit/s line, whose figures it prints.
// Screenshots go to the output folder. usage: node e2e.cjs WEB_DIR OUTPUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { serve, launch, dump, waitFor, screen } = require("./browser.cjs");

const DESKTOP = { width: 1280, height: 720 }; // one page pixel per design pixel
const PHONE_LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const webDir = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3]);
fs.mkdirSync(outDir, { recursive: true });

const DESIGN = { width: 1280, height: 720 };
const PLAY = [1022, 315], THEME_1 = [648, 360], LEVEL_1 = [190, 440];
const PAUSE_BALL_BUTTON = [1240, 441], AT_THE_CHAIN = [200, 300];
const PAUSE_BALL = 2;

// Design coordinates (origin bottom left) to page pixels: the game shows the whole design
// area, as large as it fits, in the middle of the canvas.
function toPage(page, x, y) {
  const { width, height } = page.viewport();
  const scale = Math.min(width / DESIGN.width, height / DESIGN.height);
  return [(width - DESIGN.width * scale) / 2 + x * scale, (height - DESIGN.height * scale) / 2 + (DESIGN.height - y) * scale];
}
const click = (page, x, y) => page.mouse.click(...toPage(page, x, y));
const tap = (page, x, y) => page.touchscreen.tap(...toPage(page, x, y));

let passed = 0, failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? ` (${detail})` : ""}`);
  ok ? passed++ : failed++;
}
const seconds = (ms) => (ms / 1000).toFixed(1);
const megabytes = (bytes) => (bytes / 1e6).toFixed(1);

// A page of `context` at `viewport`, its errors collected in page.errors.
async function openPage(context, viewport, beforeLoad) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  page.on("response", (r) => { if (!r.ok() && r.status() !== 304) page.errors.push(`${r.status()} ${r.url()}`); });
  if (beforeLoad)
    await page.evaluateOnNewDocument(beforeLoad);
  return page;
}

const atTitle = (page, limit = 90) => waitFor(page, "the title", (s) => screen(s) === "WelcomeLayer", limit);

// From the title through the theme strip and the level grid into level 1; `press` is click or tap.
async function toLevel1(page, press) {
  await press(page, ...PLAY);
  await waitFor(page, "the theme strip", (s) => screen(s) === "LayerThemeSelect");
  await press(page, ...THEME_1);
  await waitFor(page, "the level grid", (s) => screen(s) === "LevelSelectLayer");
  await press(page, ...LEVEL_1);
  return waitFor(page, "level 1", (s) => screen(s) === "GameLayer");
}

// Fires a pause ball from the stock into the chain once it has rolled in; the dump after.
async function firePauseBall(page, entered) {
  await waitFor(page, "the chain to roll in", (s) => s.frame > entered.frame + 180);
  await click(page, ...PAUSE_BALL_BUTTON);
  await waitFor(page, "the pause ball in the shooter",
                (s) => s.state.shooting.shooter.current.functionType === PAUSE_BALL, 5);
  await click(page, ...AT_THE_CHAIN);
  return waitFor(page, "the pause ball to hit the chain", (s) => s.state.game.pauseTime > 0, 10);
}

const writtenBack = (page) => page.waitForFunction(() => Module.fenSaves > 0 && !Module.fenSaving, { timeout: 10000 });
const unsavedReason = (page) => page.evaluate(() => Module.UTF8ToString(Module._fen_unsaved_reason()));
const shown = (page, id) => page.evaluate((id) => getComputedStyle(document.getElementById(id)).display !== "none", id);

async function desktop(browser, server) {
  const context = browser.defaultBrowserContext();
  let page = await openPage(context, DESKTOP);
  const loadStart = Date.now();
  await page.goto(`${server.url}index.html?seed=5`);
  let state = await atTitle(page);
  check("the page shows the title by itself", true, `${Date.now() - loadStart} ms after loading began`);
  await page.screenshot({ path: path.join(outDir, "title.png") });
  const stockBefore = state.state.progress.stock[PAUSE_BALL];

  // Browsers hold sound back until a gesture (headless Chromium may not); after the first
  // click the game's audio must be playing.
  await click(page, ...PLAY);
  const audio = await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                           Module.SDL2.audioContext.state === "running", { timeout: 5000 })
    .then(() => "running", () => "not running");
  check("the sound plays after the first click", audio === "running", audio);
  await waitFor(page, "the theme strip", (s) => screen(s) === "LayerThemeSelect");
  await tap(page, ...THEME_1);
  await waitFor(page, "the level grid", (s) => screen(s) === "LevelSelectLayer");
  await click(page, ...LEVEL_1);
  const entered = await waitFor(page, "level 1", (s) => screen(s) === "GameLayer");
  check("clicks and a tap lead from the title to level 1", entered.state.game.level === 1);
  // Write-backs follow commits only: a second of play that earns nothing writes nothing.
  await waitFor(page, "the path hint", (s) => s.frame > entered.frame + 180);
  const savesBefore = await page.evaluate(() => Module.fenSaves + (Module.fenSaving ? 1 : 0));
  await waitFor(page, "a second of play", (s) => s.frame > entered.frame + 240);
  const savesAfter = await page.evaluate(() => Module.fenSaves + (Module.fenSaving ? 1 : 0));
  check("a second of play that earns nothing stores nothing", savesAfter === savesBefore,
        `${savesAfter - savesBefore} write-backs`);

  const paused = (s) => "pause" in s.state;
  await page.keyboard.press("Escape");
  const opened = await waitFor(page, "the pause dialog", paused, 5).catch(() => null);
  await page.keyboard.press("Escape");
  const closed = await waitFor(page, "the pause dialog to close", (s) => !paused(s), 5).catch(() => null);
  check("Escape opens and closes the pause dialog", opened !== null && closed !== null);

  state = await firePauseBall(page, entered).catch(() => null);
  check("a shot fired at the chain hits it", state !== null);
  await page.screenshot({ path: path.join(outDir, "level.png") });
  state = await dump(page);
  const stockSpent = state.state.progress.stock[PAUSE_BALL];
  check("firing a stock ball spends it", stockSpent === stockBefore - 1, `${stockBefore} -> ${stockSpent}`);
  await writtenBack(page);
  await page.reload();
  state = await atTitle(page);
  check("a reload keeps the progress", state.state.progress.stock[PAUSE_BALL] === stockSpent,
        `stock ${state.state.progress.stock[PAUSE_BALL]}`);

  // Installable: the manifest, its icons and the favicon are there and Chromium finds nothing missing.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  check("Chromium finds the page installable", installabilityErrors.length === 0,
        installabilityErrors.map((e) => e.errorId).join(", "));
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch("manifest.webmanifest")).json();
    const links = [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")].map((l) => l.href);
    const files = manifest.icons.map((i) => i.src).concat(links);
    const answers = await Promise.all(files.map((f) => fetch(f).then((r) => r.ok && r.headers.get("Content-Type") === "image/png")));
    return { manifest, missing: files.filter((f, i) => !answers[i]) };
  });
  check("the manifest names the game, full screen and landscape, with its icons, favicon and touch icon",
        icons.missing.length === 0 && icons.manifest.display === "fullscreen" &&
        icons.manifest.orientation === "landscape" && icons.manifest.icons.some((i) => i.purpose === "maskable"),
        icons.missing.join(", "));

  // The worker holds every file under its version.
  const cached = await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    if (!registration.active || !navigator.serviceWorker.controller || names.length !== 1)
      return null;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).length >= 20 ? names[0] : null;
  }, { timeout: 60000, polling: 250 }).then((h) => h.jsonValue(), () => null);
  check("the service worker keeps the game's files under its version", cached !== null, cached);

  // A new version: its worker fills its own cache while the old one serves; the next launch
  // takes it, and only its cache is left.
  server.version = "next";
  await page.reload();
  await atTitle(page);
  const waiting = await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.waiting !== null;
  }, { timeout: 60000, polling: 250 }).then(() => true, () => false);
  // The next launch: the game closed and opened again.
  const errors = page.errors;
  await page.close();
  page = await openPage(context, DESKTOP);
  await page.goto(`${server.url}index.html?seed=5`);
  page.errors = errors.concat(page.errors);
  await atTitle(page);
  const left = await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 ? names : null;
  }, { timeout: 10000, polling: 250 }).then((h) => h.jsonValue(), () => page.evaluate(() => caches.keys()));
  check("a new version waits, then replaces the old cache at the next launch",
        waiting && left.length === 1 && left[0] !== cached && left[0].endsWith("next"), left.join(", "));
  server.version = null;

  // Offline: a reload with no network starts the game and plays a level.
  await page.setOfflineMode(true);
  await page.reload();
  const offline = await atTitle(page, 30).then(() => toLevel1(page, click)).catch(() => null);
  check("with the network off a reload starts the game and plays level 1", offline !== null);
  await page.setOfflineMode(false);

  check("no errors on the desktop page", page.errors.length === 0, page.errors.join(" | "));
  // The worker would otherwise look for a newer version while the other parts run.
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).unregister());
  await page.close();
}

async function phone(browser, server) {
  const context = await browser.createBrowserContext();
  const spies = () => {
    window.fenAsked = [];
    const fullscreen = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (options) {
      window.fenAsked.push("fullscreen");
      return fullscreen.call(this, options);
    };
    if (screen.orientation)
      screen.orientation.lock = (how) => { window.fenAsked.push(`lock ${how}`); return Promise.resolve(); };
  };
  const page = await openPage(context, PHONE_LANDSCAPE, spies);
  await page.goto(`${server.url}index.html?seed=5`);
  await atTitle(page);
  const frame = await page.evaluate(() => [canvas.width, canvas.height]);
  await page.screenshot({ path: path.join(outDir, "phone-title.png") });
  check("the screen may sleep on the title", !(await page.evaluate(() => fenAwake())));
  const entered = await toLevel1(page, tap).catch(() => null);
  check("taps lead from the title to level 1 on a phone", entered !== null, `frame ${frame.join("x")}`);
  const asked = await page.evaluate(() => window.fenAsked);
  check("the first touch asks for the full screen and a landscape lock",
        asked[0] === "fullscreen" && asked.includes("lock landscape"), asked.join(", "));
  const awake = await page.waitForFunction(() => fenAwake(), { timeout: 5000 }).then(() => true, () => false);
  check("the screen stays awake in a level", awake);
  await waitFor(page, "the chain to roll in", (s) => s.frame > entered.frame + 180);
  await page.screenshot({ path: path.join(outDir, "phone-level.png") });
  await page.goBack();
  const paused = await waitFor(page, "the pause dialog", (s) => "pause" in s.state, 5).catch(() => null);
  check("the system's back gesture is the back key (it pauses the level)", paused !== null);
  check("no errors on the phone page", page.errors.length === 0, page.errors.join(" | "));
  await page.close();

  const upright = await openPage(context, PHONE_PORTRAIT);
  await upright.goto(`${server.url}index.html?seed=5`);
  await atTitle(upright);
  const turn = await shown(upright, "turn");
  const landscapeCanvas = await upright.evaluate(() => canvas.clientWidth > canvas.clientHeight);
  await upright.screenshot({ path: path.join(outDir, "phone-portrait.png") });
  check("a phone held upright shows the picture to turn it, the game waiting in landscape behind",
        turn && landscapeCanvas);
  await upright.setViewport(PHONE_LANDSCAPE);
  await new Promise((r) => setTimeout(r, 500));
  check("turned, the picture goes", !(await shown(upright, "turn")));
  await upright.screenshot({ path: path.join(outDir, "phone-turned.png") });
  await upright.close();
  await context.close();
}

async function twoTabs(browser, server) {
  const context = await browser.createBrowserContext();
  const first = await openPage(context, DESKTOP);
  await first.goto(`${server.url}index.html?seed=5`);
  const before = (await atTitle(first)).state.progress.stock[PAUSE_BALL];
  const entered = await toLevel1(first, click);
  await firePauseBall(first, entered);
  await writtenBack(first);

  const second = await openPage(context, DESKTOP);
  await second.goto(`${server.url}index.html?seed=5`);
  await second.waitForFunction(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none",
                               { timeout: 30000 });
  const startedThere = await second.evaluate(() => !!(window.Module && Module.calledRun));
  await second.screenshot({ path: path.join(outDir, "second-tab.png") });
  check("a second tab says the game is open in another tab and waits", !startedThere);
  await second.click("#play-here");
  const state = await atTitle(second, 30);
  check("after \"Play here\" the second tab plays with everything the first saved",
        state.state.progress.stock[PAUSE_BALL] === before - 1, `stock ${state.state.progress.stock[PAUSE_BALL]}`);
  const reason = await unsavedReason(first);
  check("the first tab stops saving and says so", (await shown(first, "taken")) &&
        reason === "the game is being played in another tab", reason);
  await first.screenshot({ path: path.join(outDir, "first-tab-after.png") });
  await first.bringToFront();
  await first.reload();
  await first.waitForFunction(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none",
                              { timeout: 30000 });
  check("the first tab, reloaded, waits behind the second", true);
  await first.close();
  await second.close();
  await context.close();
}

async function refusals(browser, server) {
  const context = await browser.createBrowserContext();
  const blocked = await openPage(context, DESKTOP, () => {
    IDBFactory.prototype.open = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
  });
  await blocked.goto(`${server.url}index.html?seed=5`);
  await atTitle(blocked);
  check("with storage blocked the game starts and says its progress is not saved",
        (await unsavedReason(blocked)) === "this browser does not let the page keep data");
  await blocked.close();

  const flat = await openPage(context, DESKTOP, () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, options) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, options);
    };
  });
  await flat.goto(`${server.url}index.html?seed=5`);
  await atTitle(flat);
  const told = await flat.waitForFunction(() => getComputedStyle(document.getElementById("slow")).display !== "none",
                                          { timeout: 5000 }).then(() => true, () => false);
  check("without WebGL the game starts and tells of slow drawing", told);
  await flat.screenshot({ path: path.join(outDir, "no-webgl.png") });
  await flat.close();

  // A level named in the address starts with its theme's pictures, fetched with the start.
  const direct = await openPage(context, DESKTOP);
  await direct.goto(`${server.url}index.html?seed=5&level=14`);
  const level = await waitFor(direct, "level 14", (s) => screen(s) === "GameLayer", 60).catch(() => null);
  check("?level=14 starts level 14 with its background", level !== null && level.state.game.level === 14 &&
        direct.errors.length === 0, direct.errors.join(" | "));
  await direct.close();
  await context.close();
}

// The start on a 10 Mbit/s line: what was transferred and how long it took to the title and
// to a playable level 1 (the goal: the title within 4 MB and 5 s, level 1 within 8 s).
async function slowStart(browser, server) {
  // The default context, whose browser cache keeps large files as a player's does; the
  // tagged address is new to it.
  const page = await openPage(browser.defaultBrowserContext(), DESKTOP);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 40,
    downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
  const bytes = () => server.sent.slow || 0;
  const statuses = new Set();
  const began = Date.now();
  await page.goto(`${server.url}~slow/index.html?seed=5`);
  const watching = setInterval(() => page.$eval("#status", (s) => s.textContent).then((t) => statuses.add(t), () => {}), 100);
  await atTitle(page, 120);
  const title = { ms: Date.now() - began, bytes: bytes() };
  clearInterval(watching);
  await toLevel1(page, click);
  const level = { ms: Date.now() - began, bytes: bytes() };
  const percents = [...statuses].map((t) => /(\d+)%/.exec(t)).filter(Boolean).map((m) => Number(m[1]));
  check("the loading screen counts the percent of all the start's bytes",
        percents.some((p) => p > 0 && p < 50) && Math.max(...percents) >= 99,
        `${percents.length} steps to ${Math.max(...percents)}%`);
  console.log(`start on 10 Mbit/s: title after ${megabytes(title.bytes)} MB and ${seconds(title.ms)} s ` +
              `(goal 4 MB, 5 s); level 1 playable after ${megabytes(level.bytes)} MB and ${seconds(level.ms)} s (goal 8 s)`);
  await page.close();
}

async function main() {
  const server = await serve(webDir);
  const chromium = await launch(DESKTOP.width, DESKTOP.height);
  try {
    for (const part of [desktop, phone, twoTabs, refusals, slowStart]) {
      await part(chromium.browser, server).catch((e) => check(`${part.name}`, false, e.message));
    }
  } finally {
    await chromium.close();
    server.close();
  }
}

main().catch((e) => { console.log(`FAILED: ${e.message}`); failed++; }).finally(() => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
