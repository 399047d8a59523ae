// The web game in headless Chromium: the page loads and shows the title, the sound plays
// after the first click, clicks and a tap start level 1, Escape opens and closes the pause
// dialog, a pause ball from the stock is fired into the chain, and after a reload the spent
// stock is still spent. Screenshots go to the output folder.
// usage: node e2e.cjs WEB_DIR OUTPUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const { serve, launch, dump, waitFor, screen } = require("./browser.cjs");

const WIDTH = 1280, HEIGHT = 720; // one page pixel per design pixel
const webDir = path.resolve(process.argv[2]);
const outDir = path.resolve(process.argv[3]);
fs.mkdirSync(outDir, { recursive: true });

// Design coordinates (origin bottom left) to page pixels.
const click = (page, x, y) => page.mouse.click(x, HEIGHT - y);
const tap = (page, x, y) => page.touchscreen.tap(x, HEIGHT - y);
const PLAY = [1022, 315], THEME_1 = [648, 360], LEVEL_1 = [190, 440];
const PAUSE_BALL_BUTTON = [1240, 441], AT_THE_CHAIN = [200, 300];
const PAUSE_BALL = 2;

let passed = 0, failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? ` (${detail})` : ""}`);
  ok ? passed++ : failed++;
}

async function main() {
  const { server, url } = await serve(webDir);
  const chromium = await launch(WIDTH, HEIGHT);
  try {
    const page = await chromium.browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("response", (r) => { if (!r.ok()) errors.push(`${r.status()} ${r.url()}`); });

    const loadStart = Date.now();
    await page.goto(`${url}index.html?seed=5`);
    let state = await waitFor(page, "the title", (s) => screen(s) === "WelcomeLayer", 90);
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
    state = await waitFor(page, "level 1", (s) => screen(s) === "GameLayer");
    check("clicks and a tap lead from the title to level 1", state.state.game.level === 1);
    // The path hint and the roll-in: four seconds of game time.
    const entered = state.frame;
    await waitFor(page, "the chain to roll in", (s) => s.frame > entered + 180);
    // Write-backs follow commits only: a second of play that earns nothing writes nothing.
    const savesBefore = await page.evaluate(() => Module.fenSaves + (Module.fenSaving ? 1 : 0));
    await waitFor(page, "a second of play", (s) => s.frame > entered + 240);
    const savesAfter = await page.evaluate(() => Module.fenSaves + (Module.fenSaving ? 1 : 0));
    check("a second of play that earns nothing stores nothing", savesAfter === savesBefore,
          `${savesAfter - savesBefore} write-backs`);

    const paused = (s) => "pause" in s.state;
    await page.keyboard.press("Escape");
    const opened = await waitFor(page, "the pause dialog", paused, 5).catch(() => null);
    await page.keyboard.press("Escape");
    const closed = await waitFor(page, "the pause dialog to close", (s) => !paused(s), 5).catch(() => null);
    check("Escape opens and closes the pause dialog", opened !== null && closed !== null);

    await click(page, PAUSE_BALL_BUTTON[0], PAUSE_BALL_BUTTON[1]);
    state = await waitFor(page, "the pause ball in the shooter",
                          (s) => s.state.shooting.shooter.current.functionType === PAUSE_BALL, 5);
    await click(page, ...AT_THE_CHAIN);
    state = await waitFor(page, "the pause ball to hit the chain", (s) => s.state.game.pauseTime > 0, 10)
      .catch(() => null);
    check("a shot fired at the chain hits it", state !== null);
    await page.screenshot({ path: path.join(outDir, "level.png") });
    state = await dump(page);
    const stockSpent = state.state.progress.stock[PAUSE_BALL];
    check("firing a stock ball spends it", stockSpent === stockBefore - 1, `${stockBefore} -> ${stockSpent}`);

    // Every commit is written back to the browser's storage; wait for the last one.
    await page.waitForFunction(() => Module.fenSaves > 0 && !Module.fenSaving, { timeout: 10000 });
    await page.reload();
    state = await waitFor(page, "the title after the reload", (s) => screen(s) === "WelcomeLayer", 90);
    const stockKept = state.state.progress.stock[PAUSE_BALL];
    check("a reload keeps the progress", stockKept === stockSpent, `stock ${stockKept}`);
    check("no errors on the page", errors.length === 0, errors.join(" | "));
  } finally {
    await chromium.close();
    server.close();
  }
}

main().catch((e) => { console.log(`FAILED: ${e.message}`); failed++; }).finally(() => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
