// The browser build in headless Chromium: the page loads, the first frame is drawn (and photographed),
// the canvas keeps its portrait shape inside the window, and a value written through the save store is
// still there after a reload, read back from the browser's storage.
//
//   node tests/web/browser_test.js BUILD_BIN_FOLDER SCREENSHOT.png
//
// Drives Debian's Chromium (found on PATH) through playwright-core; no browser is downloaded.
'use strict';

const fs = require('fs');
const crypto = require('crypto');
const { LOAD_LIMIT_MS, openRun, makeChecks, keepOffline } = require('./browser_support');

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
    const context = await browser.newContext({ viewport: { width: 400, height: 640 } });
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

    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const d = document.documentElement;
      return { w: r.width, h: r.height, left: r.left, top: r.top, vw: window.innerWidth, vh: window.innerHeight,
        scrollW: d.scrollWidth, scrollH: d.scrollHeight };
    });
    const portrait = Math.abs(box.w / box.h - 9 / 16) < 0.01;
    const fits = box.left >= 0 && box.top >= 0 && box.left + box.w <= box.vw + 0.5 && box.top + box.h <= box.vh + 0.5;
    const fills = Math.abs(box.w - box.vw) < 1 || Math.abs(box.h - box.vh) < 1;
    const noScroll = box.scrollW <= box.vw && box.scrollH <= box.vh;
    check('the canvas is portrait, fills the window on one side and scrolls nothing', portrait && fits && fills && noScroll,
      JSON.stringify(box));

    await page.waitForFunction(() => window.vxProbeWritten === true && Module.vxStorageSyncs > 0 && Module.vxStorageIdle(),
      null, { timeout: LOAD_LIMIT_MS });
    await page.goto(`${base}index.html`);
    await waitForFirstFrame(page);
    const after = await page.evaluate(() => window.vxProbeValue);
    check('the saved value survives a reload', after === token, `read back ${JSON.stringify(after)}, wrote ${token}`);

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
