// The page in headless Chromium on its software GL (SwiftShader's WebGL 2), as a phone shows it:
// it loads and draws, a tap rolls the die, sound runs after the first tap, a name typed on the
// on-screen keyboard is stored and the keyboard goes when the edit ends, a reload keeps the wallet
// and the season, a second tab is told the game is open elsewhere, a side screen spans the phone
// upright and answers taps, and the menu and a match are drawn upright in portrait and in
// landscape with their key labels in their boxes.
//
//   node --experimental-websocket --test tests/web/
// CREASE_WEB_PAGE (default build-web/page) names the page; CREASE_WEB_SHOTS, a folder, keeps the
// screenshots.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launch, readPng, serve } from "./lib/browser.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const page = process.env.CREASE_WEB_PAGE || path.join(root, "build-web/page");
const shots = process.env.CREASE_WEB_SHOTS;
const portrait = [390, 844];
const landscape = [844, 390];

let server;
let browser;
let tab;
let address;

before(async () => {
  assert.ok(fs.existsSync(path.join(page, "crease.js")), `no browser build in ${page}`);
  server = await serve(page);
  browser = await launch();
  address = server.url + "?seed=11";
  tab = await browser.open();
  await tab.viewport(...portrait, true);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function ok(line) {
  const answer = await tab.drive(line);
  assert.equal(answer, "ok", line);
}
async function answer(line) {
  return tab.drive(line);
}
async function centre(p) {
  const r = await tab.evaluate(`creaseRect(${JSON.stringify(p)})`);
  assert.ok(r, `no rectangle for ${p}`);
  return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
}
// Runs the game's frames by the driver (drawn, as live ones are) until `line` answers `expected`,
// at most `seconds` of game time: the test waits on the game, not on a loaded machine's clock.
async function stepUntil(line, expected, seconds, what = line) {
  for (let t = 0; (await answer(line)) !== expected; t += 0.25) {
    assert.ok(t < seconds, `timed out waiting for ${what}`);
    await ok("step 0.25");
  }
}
async function usable(p) {
  return (await answer("active " + p)) === "ok true" && (await answer("interactable " + p)) === "ok true";
}
async function loaded() {
  await tab.until("window.creaseReady === true", 60, "the game to start");
}

// The share of the box's pixels near `colour`: text in its box covers some of it, not all.
function shareOfColour(png, box, colour) {
  let near = 0, all = 0;
  for (let y = Math.max(0, Math.floor(box.top)); y < Math.min(png.height, Math.ceil(box.bottom)); ++y) {
    for (let x = Math.max(0, Math.floor(box.left)); x < Math.min(png.width, Math.ceil(box.right)); ++x) {
      const p = png.pixel(x, y);
      near += Math.abs(p[0] - colour[0]) + Math.abs(p[1] - colour[1]) + Math.abs(p[2] - colour[2]) <= 60 ? 1 : 0;
      ++all;
    }
  }
  return all ? near / all : 0;
}
function distinctColours(png) {
  const seen = new Set();
  for (let y = 0; y < png.height; y += 2) for (let x = 0; x < png.width; x += 2) seen.add(png.pixel(x, y).join(","));
  return seen.size;
}

// A screenshot of the page as it stands, more than a blank fill, with each label drawn in its box
// in its own colour.
async function expectDrawn(name, labels) {
  await sleep(150);  // a few animation frames at the new size
  const png = readPng(await tab.screenshot());
  if (shots) fs.writeFileSync(path.join(shots, name + ".png"), await tab.screenshot());
  const ratio = await tab.evaluate("window.devicePixelRatio");
  assert.ok(distinctColours(png) > 200, `${name} is blank or nearly so`);
  for (const label of labels) {
    assert.equal(await answer("active " + label), "ok true", `${name}: ${label} is not shown`);
    const r = await tab.evaluate(`creaseRect(${JSON.stringify(label)})`);
    const box = { left: r.left * ratio, top: r.top * ratio, right: r.right * ratio, bottom: r.bottom * ratio };
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= png.width && box.bottom <= png.height,
              `${name}: ${label} lies off the screen`);
    assert.ok(box.right - box.left > 4 && box.bottom - box.top > 4, `${name}: ${label} is too small to read`);
    const hex = (await answer("color " + label)).slice(4);
    const colour = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
    const share = shareOfColour(png, box, colour);
    assert.ok(share > 0.01 && share < 0.8, `${name}: ${label} covers ${share} of its box in its colour`);
  }
}

test("the page loads, draws its first frame and starts the game", async () => {
  await tab.send("Page.navigate", { url: address });
  await loaded();
  assert.ok(await tab.evaluate("Module.creaseFirstFrameAt > 0"));
  assert.equal(await answer("scene"), "ok 0");
  // Portrait: the canvas fills the screen upright, at the device's density.
  const box = await tab.evaluate(
    "(() => { const r = Module.canvas.getBoundingClientRect(); return [r.width, r.height, Module.canvas.width, Module.canvas.height, getComputedStyle(Module.canvas).transform]; })()");
  assert.deepEqual(box.slice(0, 2), portrait);
  assert.deepEqual(box.slice(2, 4), [portrait[0] * 2, portrait[1] * 2]);
  assert.equal(box[4], "none", "the canvas is turned");
  // No QUIT in a browser.
  await stepUntil("scene", "ok 1", 20, "the tutorial");
});

test("a tap on the die rolls it, and sound runs after that first tap", async () => {
  assert.notEqual(await tab.evaluate("creaseSoundState()"), "none");
  await stepUntil("interactable */dicebutton", "ok true", 10, "the die to be ready");
  const [x, y] = await centre("*/dicebutton");
  // Upright, the die button lies along the bottom, within a thumb's reach.
  assert.ok(y > portrait[1] * 0.8, `the die button is at ${y} of ${portrait[1]}`);
  await tab.tap(x, y);
  await stepUntil("interactable */dicebutton", "ok false", 5, "the die to roll");
  await tab.until(`creaseSoundState() === "running"`, 5, "the sound to run");
});

test("a name typed on the on-screen keyboard is stored with the season", async () => {
  // The rest of the tutorial by the driver, then the quick-play season's name panel.
  for (let ball = 1; ball < 3; ++ball) {
    await stepUntil("interactable */dicebutton", "ok true", 15, "the die");
    await ok("click */dicebutton");
  }
  await stepUntil("text */dicebutton/Text", "ok CONTINUE", 15, "the way on");
  await stepUntil("interactable */dicebutton", "ok true", 15, "the way on");
  await ok("click */dicebutton");
  await stepUntil("scene", "ok 2", 10, "the menu");
  assert.equal(await answer("active */Exit"), "ok false", "a QUIT button is shown in the browser");
  await ok("click */quick_play");
  await stepUntil("active Canvas/playername", "ok true", 5, "the name panel");
  const [x, y] = await centre("*/playername/playername");
  await tab.tap(x, y);
  assert.equal(await tab.evaluate("document.activeElement.id"), "typing", "no on-screen keyboard came up");
  await tab.send("Input.insertText", { text: "Ann Lee" });
  await stepUntil("text */playername/playername", "ok Ann Lee", 5, "the typed name");
  // The keyboard goes as the game's edit ends: by Enter, and by its panel closing (the driver's
  // click on NEXT, which no tap of the page's sees).
  const typing = "document.activeElement && document.activeElement.id === 'typing'";
  await tab.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
  await ok("step 0.05");
  assert.equal(await tab.evaluate(typing), false, "the keyboard stayed up after Enter");
  await tab.tap(x, y);
  assert.equal(await tab.evaluate(typing), true, "no keyboard on the second tap");
  await ok("step 0.05");
  assert.equal(await answer("text */playername/playername"), "ok Ann Lee");
  await ok("click */Playername_text");
  await ok("step 0.05");
  assert.equal(await tab.evaluate(typing), false, "the keyboard stayed up after its panel closed");
  await ok("click */quickbuttons_0");
  await ok("click */TeamSelectionQuick/Confirm_GameEdition");
  const season = JSON.parse((await answer("pref-str GameData3")).slice(3));
  assert.equal(season.Player_name, "Ann Lee");
});

test("a reload keeps the wallet and the season", async () => {
  await ok("pref-set-int Coins 777");
  const before = await answer("pref-str GameData3");
  await ok("step 0.05");
  await tab.evaluate("new Promise((done) => Module.creaseSave(done))");
  await tab.send("Page.reload");
  await loaded();
  assert.equal(await answer("pref-int Coins"), "ok 777");
  assert.equal(await answer("pref-str GameData3"), before);
  await stepUntil("scene", "ok 2", 15, "the menu after the reload");
  assert.equal(await answer("text */Coinstext"), "ok 777");
});

test("a second tab is told the game is open elsewhere", async () => {
  const second = await browser.open(address);
  try {
    await second.until("window.creaseBlocked === true", 15, "the second tab to stand back");
    assert.match(await second.evaluate("document.getElementById('message').textContent"), /open elsewhere/);
    assert.equal(await second.evaluate("typeof window.creaseDrive"), "undefined");
  } finally {
    await browser.closeTab(second);
  }
});

test("upright, a side screen spans the phone and answers taps, and SETTINGS takes QUIT's place", async () => {
  await stepUntil("active Canvas/Menu", "ok true", 10, "the menu");
  // With no QUIT in the browser, the header begins with SETTINGS: no empty slot beside it.
  const settings = await tab.evaluate(`creaseRect("Canvas/Menu/SettingButton")`);
  assert.ok(settings.left < portrait[0] * 0.1, `SETTINGS begins at ${settings.left} of ${portrait[0]}`);
  const [sx, sy] = await centre("Canvas/Menu/SettingButton");
  await tab.tap(sx, sy);
  await stepUntil("active Canvas/Setting", "ok true", 5, "the settings");
  const sound = await tab.evaluate(`creaseRect("Canvas/Setting/Sound_Toggle")`);
  assert.ok(sound.right - sound.left > portrait[0] * 0.75, "the settings' buttons do not span the phone");
  await expectDrawn("settings-portrait", ["Canvas/Setting/Title", "Canvas/Setting/Sound_Toggle/Text",
                                          "Canvas/Setting/Sound_Toggle/soundtext", "Canvas/Setting/MoreGames/Text"]);
  // The page's full-screen button moves into the header's free end, clear of the title, the way
  // back and everything under the header.
  const full = await tab.evaluate(`(() => { const r = document.getElementById("fullscreen").getBoundingClientRect();
                                           return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })()`);
  if (full.right > full.left) {
    const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
    for (const p of ["Canvas/Setting/Title", "Canvas/Setting/BackButton", "Canvas/Setting/Card"]) {
      assert.ok(apart(full, await tab.evaluate(`creaseRect(${JSON.stringify(p)})`)), `the full-screen button covers ${p}`);
    }
    assert.ok(full.right <= portrait[0] && full.top >= 0, "the full-screen button lies off the screen");
  }
  const [x, y] = await centre("Canvas/Setting/Sound_Toggle");
  await tab.tap(x, y);
  await stepUntil("text Canvas/Setting/Sound_Toggle/soundtext", "ok OFF", 5, "the sound to go off");
  await tab.tap(x, y);
  await stepUntil("text Canvas/Setting/Sound_Toggle/soundtext", "ok ON", 5, "the sound to come back");
  const [bx, by] = await centre("Canvas/Setting/BackButton");
  await tab.tap(bx, by);
  await stepUntil("active Canvas/Menu", "ok true", 5, "the menu");
  await ok("step 0.05");
  assert.equal(await tab.evaluate(`document.getElementById("fullscreen").style.top`), "",
               "the full-screen button did not go back to its own place on the menu");
});

test("the menu and a match are drawn in portrait and landscape", async () => {
  const menu = ["Canvas/Menu/Title", "Canvas/Menu/Wallet/Coinstext", "Canvas/Menu/CareerStatButton/Text",
                "Canvas/Menu/quick_play/Text"];
  await expectDrawn("menu-portrait", menu);
  await tab.viewport(...landscape, true);
  await expectDrawn("menu-landscape", menu);
  // Into the season's first match: the toss, then the gameplay scene.
  await ok("click */quick_play");
  if ((await answer("active Canvas/playername")) === "ok true") await ok("click */Playername_text");
  if ((await answer("active Canvas/TeamSelectionQuick")) === "ok true") {
    await ok("click */quickbuttons_0");
    await ok("click */TeamSelectionQuick/Confirm_GameEdition");
  }
  await stepUntil("active */HeadButton", "ok true", 10, "the toss");
  await stepUntil("interactable */HeadButton", "ok true", 10, "the toss");
  await ok("click */HeadButton");
  // Won or lost, the toss leads to the match: a won toss asks to bat or bowl.
  for (let k = 0; (await answer("scene")) !== "ok 5"; ++k) {
    assert.ok(k < 120, "the toss did not lead to the match");
    const bat = "*/TossSelection/Tosswon/BatButton";
    if ((await answer("active " + bat)) === "ok true" && (await answer("interactable " + bat)) === "ok true") {
      await ok("click " + bat);
    }
    await ok("step 0.25");
  }
  // The points table first, then the first ball.
  for (let k = 0; !(await usable("*/dicebutton")); ++k) {
    assert.ok(k < 120, "the match's first ball did not come");
    if (await usable("Canvas/Pointtable/PlayButton")) await ok("click Canvas/Pointtable/PlayButton");
    await ok("step 0.25");
  }
  const match = ["*/dicebutton/Text", "*/Strikernametext", "*/teamnametext", "*/Runs_Status"];
  await expectDrawn("match-landscape", match);
  await tab.viewport(...portrait, true);
  await expectDrawn("match-portrait", match);
  // Upright, a tap on the die where it is drawn rolls it.
  const [x, y] = await centre("*/dicebutton");
  assert.ok(y > portrait[1] * 0.8, `the die button is at ${y} of ${portrait[1]}`);
  await tab.tap(x, y);
  await stepUntil("interactable */dicebutton", "ok false", 5, "the die to roll");
});
