// The browser build's figures beside the desktop build's: page load to the first drawn frame, the
// drawn gameplay frame's time in headless Chromium (SwiftShader's WebGL 2) and in the desktop
// window under Xvfb (Mesa's llvmpipe), both software GL, at 1280x720 and upright as a phone
// (390x844 at twice its density, beside a 780x1688 window: the same pixels); and the page's sizes
// plain and compressed.
//
//   node --no-experimental-fetch --experimental-websocket bench/web/page.mjs
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { launch, serve } from "../../tests/web/lib/browser.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const page = path.join(root, "build-web/page");
const desktop = path.join(root, "build/crease");
const rounds = 5;
const frames = 120;  // one `step 2`
const phone = [390, 844, 2];

// From a first start to the first ball of a quick-play match, by the driver.
const toTheMatch = [
  "step 3.05", "click */dicebutton", "step 7", "click */dicebutton", "step 7", "click */dicebutton",
  "step 7", "click */dicebutton", "step 0.05", "click */quick_play", "type */playername/playername Sam",
  "click */Playername_text", "click */quickbuttons_0", "click */TeamSelectionQuick/Confirm_GameEdition",
  "rng 0", "click */HeadButton", "step 4.55", "click */BatButton", "step 2.1", "click Canvas/Pointtable/PlayButton",
  "step 0.5",
];

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

async function browserFigures() {
  const server = await serve(page);
  const browser = await launch();
  try {
    const loads = [];
    let tab;
    for (let i = 0; i < rounds; ++i) {
      tab = await browser.open();
      await tab.viewport(1280, 720, false);
      await tab.send("Page.navigate", { url: server.url + "?seed=11" });
      await tab.until("window.creaseReady === true && Module.creaseFirstFrameAt > 0", 60);
      loads.push(await tab.evaluate("Module.creaseFirstFrameAt"));
      if (i < rounds - 1) await browser.closeTab(tab);
    }
    for (const line of toTheMatch) await tab.drive(line);
    const scene = await tab.drive("scene");
    const timed = async () => {
      const times = [];
      for (let i = 0; i < rounds; ++i) {
        times.push(await tab.evaluate(`(() => {
          const gl = Module.canvas.getContext("webgl2");
          const t0 = performance.now();
          creaseDrive("step 2");
          gl.finish();
          return (performance.now() - t0) / ${frames};
        })()`));
      }
      return median(times);
    };
    const frame = await timed();
    await tab.viewport(phone[0], phone[1], true);
    await new Promise((r) => setTimeout(r, 300));  // the canvas at its new size
    const upright = await timed();
    return { loads, frame, upright, scene };
  } finally {
    await browser.close();
    await server.close();
  }
}

async function desktopFigures(width, height) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "crease-bench-"));
  const child = spawn("xvfb-run", ["-a", "-s", `-screen 0 ${Math.max(width, 1280)}x${Math.max(height, 720)}x24`, desktop,
                                   "--drive", "--seed", "11", "--data-dir", data, "--window", `${width}x${height}`],
                      { stdio: ["pipe", "pipe", "ignore"] });
  let buffered = "";
  const waiting = [];
  child.stdout.setEncoding("utf8");
  child.stdout.on("data", (chunk) => {
    buffered += chunk;
    let at;
    while (waiting.length && (at = buffered.indexOf("\n")) >= 0) {
      const line = buffered.slice(0, at);
      buffered = buffered.slice(at + 1);
      waiting.shift()(line);
    }
  });
  const send = (line) => new Promise((resolve) => {
    waiting.push(resolve);
    child.stdin.write(line + "\n");
  });
  try {
    for (const line of toTheMatch) await send(line);
    const scene = await send("scene");
    const times = [];
    for (let i = 0; i < rounds; ++i) {
      const t0 = performance.now();
      await send("step 2");
      times.push((performance.now() - t0) / frames);
    }
    return { frame: median(times), scene };
  } finally {
    await send("quit").catch(() => {});
    child.stdin.end();
    await new Promise((r) => child.on("close", r));
    fs.rmSync(data, { recursive: true, force: true });
  }
}

function sizes() {
  const rows = [];
  for (const file of ["crease.wasm", "crease.data", "crease.js", "index.html"]) {
    const body = fs.readFileSync(path.join(page, file));
    rows.push({ file, plain: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length,
                brotli: zlib.brotliCompressSync(body).length });
  }
  return rows;
}

const kb = (n) => (n / 1024).toFixed(0) + " KiB";
for (const r of sizes()) console.log(`${r.file.padEnd(12)} ${kb(r.plain).padStart(9)} plain ${kb(r.gzip).padStart(9)} gzip ${kb(r.brotli).padStart(9)} brotli`);
const web = await browserFigures();
console.log(`page load to the first drawn frame: median ${median(web.loads).toFixed(0)} ms (of ${web.loads.map((v) => v.toFixed(0)).join(", ")})`);
const native = await desktopFigures(1280, 720);
console.log(`drawn gameplay frame (${web.scene} / ${native.scene}): browser ${web.frame.toFixed(2)} ms, desktop ${native.frame.toFixed(2)} ms, ratio ${(web.frame / native.frame).toFixed(2)}`);
const upright = await desktopFigures(phone[0] * phone[2], phone[1] * phone[2]);
console.log(`drawn gameplay frame upright (${phone[0]}x${phone[1]} at ${phone[2]}x / a ${phone[0] * phone[2]}x${phone[1] * phone[2]} window): browser ${web.upright.toFixed(2)} ms, desktop ${upright.frame.toFixed(2)} ms, ratio ${(web.upright / upright.frame).toFixed(2)}`);
