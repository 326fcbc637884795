// SPDX-License-Identifier: GPL-3.0-or-later
// Opens an exported page in Debian's Chromium, headless, from file://, at
// "#t=SECONDS", and reports what the tests judge, one fact a line:
//   shown K          the sample the held page shows (its canvas's data-sample)
//   canvas WxH       the canvas's size in pixels
//   overlap F        figure pixels (far from white) of the page's canvas and
//                    of the PNG picture: shared / in either, 0 to 1
//   console-error M  each error the console or the page reported
//   request URL      each request for anything but the page itself
//   resources N      the page's resource entries (files it loaded)
//   space-plays yes|no, space-holds yes|no, click-plays yes|no
//                    whether the shown sample moves after Space, stays after
//                    a second Space, moves after a click
//   touch-turns yes|no, wheel-zooms yes|no
//                    whether a finger's drag and the wheel change the held
//                    picture, and the sample stays held through both
//   colour #RRGGBB N for each colour asked for, the held canvas's pixels
//                    within 16 of it in every channel
// Usage: node page_check.mjs PAGE.html PICTURE.png WIDTH HEIGHT SECONDS [#RRGGBB,...]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [pagePath, picturePath, width, height, seconds, colourList] = process.argv.slice(2);
const colours = colourList ? colourList.split(",") : [];
const size = { width: Number(width), height: Number(height), deviceScaleFactor: 1, hasTouch: true };
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zorvalit-chromium-"));
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;

const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  pipe: true,
  userDataDir: profile,
  args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const facts = [];
try {
  const page = await browser.newPage();
  await page.setViewport(size);
  page.on("console", (message) => {
    if (message.type() === "error") facts.push(`console-error ${message.text()}`);
  });
  page.on("pageerror", (error) => facts.push(`console-error ${error.message}`));
  // Networking refused: every request but the page's own is stopped and named.
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().split("#")[0] === pageUrl) {
      request.continue();
    } else {
      facts.push(`request ${request.url()}`);
      request.abort();
    }
  });

  await page.goto(`${pageUrl}#t=${seconds}`, { waitUntil: "load" });
  const shown = () => page.$eval("#zorvalit-figure", (canvas) => canvas.dataset.sample ?? "none");
  await page.waitForFunction(() => document.getElementById("zorvalit-figure")?.dataset.sample !== undefined,
                             { timeout: 10000 });
  // Held: still the same sample a while later.
  await new Promise((resolve) => setTimeout(resolve, 400));
  const held = await shown();
  facts.push(`shown ${held}`);
  const canvas = await page.$("#zorvalit-figure");
  const box = await canvas.boundingBox();
  facts.push(`canvas ${Math.round(box.width)}x${Math.round(box.height)}`);
  const shot = await page.screenshot({ clip: box, encoding: "base64" });
  facts.push(`resources ${await page.evaluate(() => performance.getEntriesByType("resource").length)}`);

  // Both pictures decoded in a blank page of their own.
  const judge = await browser.newPage();
  const picture = fs.readFileSync(picturePath).toString("base64");
  const counts = await judge.evaluate(async (base64, wanted) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const rgba = context.getImageData(0, 0, image.width, image.height).data;
    return wanted.map((hex) => {
      const n = parseInt(hex.slice(1), 16);
      const want = [(n >> 16) & 255, (n >> 8) & 255, n & 255];
      let count = 0;
      for (let i = 0; i < rgba.length; i += 4) {
        if (want.every((v, c) => Math.abs(rgba[i + c] - v) <= 16)) ++count;
      }
      return count;
    });
  }, shot, colours);
  colours.forEach((hex, i) => facts.push(`colour ${hex} ${counts[i]}`));
  const overlap = await judge.evaluate(async (a, b) => {
    async function figurePixels(base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const rgba = context.getImageData(0, 0, image.width, image.height).data;
      const figure = new Uint8Array(image.width * image.height);
      for (let i = 0; i < figure.length; ++i) {
        const r = rgba[4 * i], g = rgba[4 * i + 1], bl = rgba[4 * i + 2];
        figure[i] = Math.max(255 - r, 255 - g, 255 - bl) > 127 ? 1 : 0;
      }
      return { width: image.width, height: image.height, figure };
    }
    const p = await figurePixels(a), q = await figurePixels(b);
    if (p.width !== q.width || p.height !== q.height) return `sizes differ: ${p.width}x${p.height} ${q.width}x${q.height}`;
    let both = 0, either = 0;
    for (let i = 0; i < p.figure.length; ++i) {
      both += p.figure[i] & q.figure[i];
      either += p.figure[i] | q.figure[i];
    }
    return either === 0 ? "0" : String(both / either);
  }, shot, picture);
  facts.push(`overlap ${overlap}`);

  // Space plays on, a second Space holds, a click plays again.
  // A busy machine may draw the next picture late: what should change is
  // waited for up to 5 s, what should hold is watched for half a second.
  const within = async (changed) => {
    for (let waited = 0; waited < 5000; waited += 50) {
      if (await changed()) return true;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return false;
  };
  const moves = async () => {
    const before = await shown();
    return within(async () => (await shown()) !== before);
  };
  const holds = async () => {
    const before = await shown();
    await new Promise((resolve) => setTimeout(resolve, 500));
    return (await shown()) === before;
  };
  await page.bringToFront();
  await page.keyboard.press("Space");
  facts.push(`space-plays ${(await moves()) ? "yes" : "no"}`);
  await page.keyboard.press("Space");
  await new Promise((resolve) => setTimeout(resolve, 100));
  facts.push(`space-holds ${(await holds()) ? "yes" : "no"}`);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  facts.push(`click-plays ${(await moves()) ? "yes" : "no"}`);

  // Held again: a drag and the wheel change the picture, not the sample.
  await page.keyboard.press("Space");
  await within(holds);
  const sample = await shown();
  const canvasShot = () => page.screenshot({ clip: box, encoding: "base64" });
  const still = await canvasShot();
  const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  await page.touchscreen.touchStart(middle.x, middle.y);
  for (let step = 1; step <= 10; ++step) await page.touchscreen.touchMove(middle.x + 8 * step, middle.y + 3 * step);
  await page.touchscreen.touchEnd();
  let turned = still;
  const turns = await within(async () => (turned = await canvasShot()) !== still);
  facts.push(`touch-turns ${turns && (await shown()) === sample ? "yes" : "no"}`);
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel({ deltaY: 400 });
  const zooms = await within(async () => (await canvasShot()) !== turned);
  facts.push(`wheel-zooms ${zooms && (await shown()) === sample ? "yes" : "no"}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(facts.join("\n"));
