// The whole journey (first start, the tutorial, the menu, a quick-play season to its end and back
// to the menu) driven through the browser build's driver under node and through the desktop
// build's, with the same seed: the two transcripts must be identical, line for line.
//
//   node --no-experimental-fetch --experimental-websocket --test tests/web/
// CREASE_DESKTOP (default build/crease) and CREASE_WEB_PAGE (default build-web/page) name the builds.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const desktop = process.env.CREASE_DESKTOP || path.join(root, "build/crease");
const page = process.env.CREASE_WEB_PAGE || path.join(root, "build-web/page");
const seed = "11";

// The user's side of the journey: each yield sends one command and gets its answer back.
function* journey() {
  const usable = function* (p) {
    return (yield "active " + p) === "ok true" && (yield "interactable " + p) === "ok true";
  };
  const tap = function* (p) {
    yield "click " + p;
    yield "step 0.05";
  };
  yield "scene";
  yield "step 3.05";
  yield "scene";
  yield "pref-int GameTutorial";
  // The tutorial's three balls, each acted out until the die is ready again, then the way on.
  for (let ball = 0; ball < 3; ++ball) {
    yield "click */dicebutton";
    for (let k = 0; k < 80 && (yield "interactable */dicebutton") !== "ok true"; ++k) yield "step 0.25";
  }
  yield "text */dicebutton/Text";
  yield* tap("*/dicebutton");
  yield "scene";
  yield "active Canvas/Menu";
  for (let mode = 1; mode <= 3; ++mode) {
    yield "pref-str GameData" + mode;
    yield "pref-str Playerrecorddata" + mode;
  }
  yield "text */Coinstext";
  yield "click */quick_play";
  yield "active Canvas/playername";
  yield "type */playername/playername   Sam Stone  ";
  yield "click */Playername_text";
  yield "click */TeamSelectionQuick/Confirm_GameEdition";
  yield "click */quickbuttons_0";
  yield "click */TeamSelectionQuick/Confirm_GameEdition";
  yield "pref-str GameData3";
  yield "rng 0";
  yield "click */HeadButton";
  yield "step 4.55";
  yield "text */TossSelection/statustext";
  yield "click */BatButton";
  yield "text */MyTeamName";
  yield "text */VsTeamName";
  yield "step 2.1";
  yield "scene";
  yield "text */Strikernametext";
  const order = [
    "Canvas/seasonwon/ContinueButton", "Canvas/seasonloss/ContinueButton", "Canvas/Won/ClaimButton",
    "Canvas/Loss/ContinueButton", "Canvas/summary/ContinueButton", "Canvas/TossSelection/Tosswon/BatButton",
    "Canvas/TossSelection/HeadTail/HeadButton", "Canvas/Pointtable/PlayButton", "*/dicebutton",
  ];
  for (let turn = 0; turn < 8000 && (yield "scene") !== "ok 2"; ++turn) {
    // An interstitial ad covers the panels until its close button shows.
    if ((yield "active */InterstitialAd") === "ok true") {
      if ((yield "active */InterstitialAd/AdClose") === "ok true") yield* tap("*/InterstitialAd/AdClose");
      else yield "step 0.25";
      continue;
    }
    let tapped = false;
    for (const button of order) {
      if (yield* usable(button)) {
        yield* tap(button);
        tapped = true;
        break;
      }
    }
    if (!tapped) yield "step 0.25";
    // The score as it stands, so a difference shows where it began.
    yield "text */strikerscoretext";
  }
  yield "pref-str GameData3";
  yield "pref-int Coins";
  yield "text */Coinstext";
  yield "quit";
}

function record(transcript, command, answer) {
  transcript.push("> " + command, answer);
}

// The desktop binary as a child process, one command at a time.
async function runDesktop(data) {
  const child = spawn(desktop, ["--headless", "--drive", "--data-dir", data, "--seed", seed], {
    stdio: ["pipe", "pipe", "pipe"],
  });
  let buffered = "";
  let waiting = null;
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    buffered += chunk;
    let at;
    while (waiting && (at = buffered.indexOf("\n")) >= 0) {
      const line = buffered.slice(0, at);
      buffered = buffered.slice(at + 1);
      const w = waiting;
      waiting = null;
      w(line);
    }
  });
  child.stderr.resume();
  const send = (command) =>
    new Promise((resolve) => {
      waiting = resolve;
      child.stdin.write(command + "\n");
      child.stdout.emit("data", "");
    });
  const transcript = [];
  const steps = journey();
  let next = steps.next();
  while (!next.done) {
    const answer = await send(next.value);
    record(transcript, next.value, answer);
    next = steps.next(answer);
  }
  child.stdin.end();
  const status = await new Promise((resolve) => child.on("close", resolve));
  return { transcript, status };
}

// The browser build in this process: its standard input is read a character at a time, so the
// next command is worked out from the last answer the moment the game asks for more.
function runWasm() {
  return new Promise((resolve, reject) => {
    const transcript = [];
    const errors = [];
    const steps = journey();
    let pending = "";
    let command = null;
    let next = steps.next();
    let answered = true;
    // One line at a time: the next one exists only once this one is answered, so a read that
    // asks for more gets what there is (undefined ends it).
    const feed = () => {
      if (pending.length === 0) {
        if (!answered) return undefined;
        if (next.done) return null;
        command = next.value;
        pending = command + "\n";
        answered = false;
      }
      const c = pending.charCodeAt(0);
      pending = pending.slice(1);
      return c;
    };
    globalThis.Module = {
      arguments: ["--headless", "--drive", "--data-dir", "/journey", "--seed", seed],
      locateFile: (file) => path.join(page, file),
      stdin: feed,
      print: (line) => {
        record(transcript, command, line);
        answered = true;
        next = steps.next(line);
      },
      printErr: (line) => errors.push(line),
      postRun: [() => resolve({ transcript, errors })],
      onAbort: (what) => reject(new Error("the wasm build stopped: " + what + "\n" + errors.join("\n"))),
    };
    globalThis.require = createRequire(path.join(page, "crease.js"));
    globalThis.__dirname = page;
    globalThis.__filename = path.join(page, "crease.js");
    vm.runInThisContext(fs.readFileSync(path.join(page, "crease.js"), "utf8"), { filename: "crease.js" });
  });
}

test("the journey through the browser build's driver reads exactly as through the desktop build's", async () => {
  assert.ok(fs.existsSync(desktop), `no desktop build at ${desktop}`);
  assert.ok(fs.existsSync(path.join(page, "crease.js")), `no browser build in ${page}`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "crease-journey-"));
  try {
    const native = await runDesktop(data);
    assert.equal(native.status, 0);
    const web = await runWasm();
    if (process.env.CREASE_JOURNEY_TRANSCRIPT) fs.writeFileSync(process.env.CREASE_JOURNEY_TRANSCRIPT, native.transcript.join("\n") + "\n");
    // The journey really went to a season's end and back to the menu.
    const ends = native.transcript.filter((l) => l.includes("seasonwon/ContinueButton") || l.includes("seasonloss/ContinueButton"));
    assert.ok(native.transcript.includes("> click Canvas/seasonwon/ContinueButton") ||
              native.transcript.includes("> click Canvas/seasonloss/ContinueButton"), "no season end was reached");
    assert.ok(ends.length > 0);
    assert.equal(native.transcript.at(-1), "ok");
    assert.ok(native.transcript.length > 200, `a short journey: ${native.transcript.length} lines`);
    for (let i = 0; i < Math.max(native.transcript.length, web.transcript.length); ++i) {
      if (native.transcript[i] !== web.transcript[i]) {
        assert.fail(`the transcripts part at line ${i + 1}:\n` +
                    `desktop: ${native.transcript.slice(Math.max(0, i - 3), i + 2).join(" | ")}\n` +
                    `browser: ${web.transcript.slice(Math.max(0, i - 3), i + 2).join(" | ")}`);
      }
    }
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
});
