// The browser build in headless Chromium: the page loads, the first frame is drawn (and photographed),
// the canvas fills a tall page with the game drawn to its edges (no bars), a wide page gets bars at the
// sides, and a value written through the save store is still there after a reload, read back from the
// browser's storage.
//
//   node tests/web/browser_test.js BUILD_BIN_FOLDER SCREENSHOT.png
//
// Drives Debian's Chromium (found on PATH) through playwright-core; no browser is downloaded.
'use strict';

const fs = require('fs');
const crypto = require('crypto');
const { LOAD_LIMIT_MS, openRun, makeChecks, keepOffline, decodePng } = require('./browser_support');

// A tall phone's page (taller than 9:16) and a wide desktop one.
const TALL = { width: 360, height: 800 };
const WIDE = { width: 800, height: 450 };

const checks = makeChecks();
const { check } = checks;

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.vxFirstFrame === true, null, { timeout: LOAD_LIMIT_MS });
}

async function main() {
  const [binDir, shotPath] = process.argv.slice(2);
  if (!binDir || !shotPath) {
    console.error('usage: node browser_test.js BUILD_BIN_FOLDER SCREENSHOT.png');
    return 2;
  }
  const run = await openRun(binDir);
  if (!run) return 2;
  const { browser, base } = run;
  const logs = [];
  try {
    // One context for both visits: the reload sees the same IndexedDB, as a returning player would.
    const context = await browser.newContext({ viewport: TALL });
    await keepOffline(context);
    const page = await context.newPage();
    page.on('console', (m) => logs.push(`[console.${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));

    const token = 'probe-' + crypto.randomBytes(6).toString('hex');
    await page.goto(`${base}index.html?vx_probe=${token}`);
    await waitForFirstFrame(page);
    check('the first frame is drawn', true);
    await page.screenshot({ path: shotPath });
    check('a screenshot of the first scene is taken', fs.statSync(shotPath).size > 0);

    const tags = String(await page.evaluate(() => window.vxFeatureTags)).split(',');
    check('the build carries the feature tags web and web_site', tags.includes('web') && tags.includes('web_site'),
      tags.join(','));
    check('a fresh browser has no saved probe', await page.evaluate(() => window.vxProbeValue === ''));

    const canvasBox = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const d = document.documentElement;
      return { w: r.width, h: r.height, left: r.left, top: r.top, vw: window.innerWidth, vh: window.innerHeight,
        scrollW: d.scrollWidth, scrollH: d.scrollHeight, pixelsW: c.width, pixelsH: c.height,
        ratio: window.devicePixelRatio };
    });
    // Frames drawn after a change of the page's size.
    const settle = () => page.evaluate(() => new Promise((done) => {
      let frames = 6;
      const step = () => (--frames > 0 ? requestAnimationFrame(step) : done());
      requestAnimationFrame(step);
    }));
    const fillsThePage = (box) => box.left === 0 && box.top === 0 && Math.abs(box.w - box.vw) < 1 &&
      Math.abs(box.h - box.vh) < 1 && box.scrollW <= box.vw && box.scrollH <= box.vh &&
      Math.abs(box.pixelsW - box.vw * box.ratio) < 1.5 && Math.abs(box.pixelsH - box.vh * box.ratio) < 1.5;
    // Black is the bars' colour; every screen of the game paints its own background.
    const isBar = (rgb) => rgb[0] + rgb[1] + rgb[2] < 6;

    const tall = await canvasBox();
    check('on a tall page the canvas fills the page, its pixels at the page\'s size, and nothing scrolls',
      fillsThePage(tall), JSON.stringify(tall));
    const tallScreen = await page.evaluate(() => window.vxViewport);
    check('a 360 x 800 page lays the game out on 720 x 1600', JSON.stringify(tallScreen) === '[720,1600]',
      JSON.stringify(tallScreen));
    const tallShot = decodePng(fs.readFileSync(shotPath));
    const tallEdges = tallShot && [[1, tallShot.height >> 1], [tallShot.width - 2, tallShot.height >> 1],
      [tallShot.width >> 1, 1], [tallShot.width >> 1, tallShot.height - 2]].map(([x, y]) => tallShot.rgb(x, y));
    check('on a tall page the game is drawn to every edge: no bars', tallEdges && !tallEdges.some(isBar),
      JSON.stringify(tallEdges));

    await page.setViewportSize(WIDE);
    await settle();
    const wide = await canvasBox();
    check('a resized, wide page still has the canvas over all of it', fillsThePage(wide), JSON.stringify(wide));
    const wideScreen = await page.evaluate(() => window.vxViewport);
    check('a wide page keeps the 720 x 1280 design screen', JSON.stringify(wideScreen) === '[720,1280]',
      JSON.stringify(wideScreen));
    const wideShot = decodePng(await page.screenshot());
    const y = wideShot ? wideShot.height >> 1 : 0;
    const wideSamples = wideShot && [wideShot.rgb(2, y), wideShot.rgb(wideShot.width >> 1, y),
      wideShot.rgb(wideShot.width - 3, y)];
    check('on a wide page the game keeps 9:16 in the middle with bars at the sides',
      wideSamples && isBar(wideSamples[0]) && !isBar(wideSamples[1]) && isBar(wideSamples[2]),
      JSON.stringify(wideSamples));
    await page.setViewportSize(TALL);
    await settle();

    await page.waitForFunction(() => window.vxProbeWritten === true && Module.vxStorageSyncs > 0 && Module.vxStorageIdle(),
      null, { timeout: LOAD_LIMIT_MS });
    await page.goto(`${base}index.html`);
    await waitForFirstFrame(page);
    const after = await page.evaluate(() => window.vxProbeValue);
    check('the saved value survives a reload', after === token, `read back ${JSON.stringify(after)}, wrote ${token}`);

    // A phone: twice as many pixels as CSS pixels, and touch. Taps and clicks land where they were made.
    const phone = await browser.newContext({ viewport: TALL, deviceScaleFactor: 2, hasTouch: true });
    await keepOffline(phone);
    const phonePage = await phone.newPage();
    phonePage.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
    await phonePage.goto(`${base}index.html`);
    await waitForFirstFrame(phonePage);
    const lastPress = async (x, y, expected, press) => {
      await phonePage.evaluate(() => { window.vxLastPress = null; });
      await press(x, y);
      await phonePage.waitForFunction(() => window.vxLastPress, null, { timeout: LOAD_LIMIT_MS });
      const got = await phonePage.evaluate(() => window.vxLastPress);
      return { ok: Math.abs(got.x - expected.x) <= 2 && Math.abs(got.y - expected.y) <= 2 && got.touch === expected.touch,
        got };
    };
    const touched = await lastPress(90, 200, { x: 180, y: 400, touch: true }, (x, y) => phonePage.touchscreen.tap(x, y));
    check('on a phone page a touch at (90, 200) reaches the game at (180, 400)', touched.ok, JSON.stringify(touched.got));
    const clicked = await lastPress(270, 600, { x: 540, y: 1200, touch: false }, (x, y) => phonePage.mouse.click(x, y));
    check('on a phone page a click at (270, 600) reaches the game at (540, 1200)', clicked.ok, JSON.stringify(clicked.got));
    await phone.close();

    const errors = logs.filter((l) => l.startsWith('[pageerror]'));
    check('the page raised no script error', errors.length === 0, errors.join('\n'));
  } catch (e) {
    check('the browser run finished', false, e.message);
  } finally {
    await run.close();
  }

  const failed = checks.failed();
  if (failed > 0) console.log(logs.join('\n'));
  console.log(`web: ${checks.count() - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
