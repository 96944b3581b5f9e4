// One copy of the browser build in headless Chromium for the online duel tests (tests/app/web_duel.py):
// the page signs in to the stand-in game server on this machine with a test token, plays a script with
// the computer on its side (--autoplay) and writes its duel trace (--duel-trace) into the page's file
// system, from where this copies it out once the duel has ended. The options reach the game as its
// command line through the module object of boot.js, which this serves with two lines added.
//
//   VORNIX_TEST_TOKEN=... node tests/web/duel_page.js WEB_BIN_FOLDER API_BASE SCRIPT_FILE TRACE_OUT
'use strict';

const fs = require('fs');
const path = require('path');
const { openRun, keepOffline } = require('./browser_support');

// Bounds on waiting, so that a broken build fails instead of hanging.
const DUEL_LIMIT_MS = 540000;
// After the end line: the result card, and the last frames on their way out.
const AFTER_END_MS = 4000;
const SCRIPT_PATH = '/duel_script.txt';
const TRACE_PATH = '/duel_trace.txt';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const [binDir, apiBase, scriptFile, traceOut] = process.argv.slice(2);
  const token = process.env.VORNIX_TEST_TOKEN || '';
  if (!binDir || !apiBase || !scriptFile || !traceOut) {
    console.error('usage: VORNIX_TEST_TOKEN=... node duel_page.js WEB_BIN_FOLDER API_BASE SCRIPT_FILE TRACE_OUT');
    return 2;
  }
  const script = fs.readFileSync(scriptFile, 'utf8');
  const run = await openRun(binDir);
  if (!run) return 1;
  try {
    const context = await run.browser.newContext({ viewport: { width: 360, height: 640 } });
    await keepOffline(context);
    await context.addInitScript(({ base, token }) => {
      window.VX_API_BASE = base;
      window.VX_TEST_TOKEN = token;
    }, { base: apiBase, token });
    const args = ['--autoplay', 'normal', '--script', SCRIPT_PATH, '--duel-trace', TRACE_PATH];
    const boot = fs.readFileSync(path.join(binDir, 'boot.js'), 'utf8') +
      `\nModule.arguments = ${JSON.stringify(args)};\n` +
      `Module.preRun = [function () { Module.FS.writeFile(${JSON.stringify(SCRIPT_PATH)}, ` +
      `${JSON.stringify(script)}); }];\n`;
    await context.route((url) => url.pathname.endsWith('/boot.js'),
      (route) => route.fulfill({ body: boot, contentType: 'text/javascript; charset=utf-8' }));
    const page = await context.newPage();
    page.on('console', (m) => console.log(`[console.${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => console.log(`[pageerror] ${e.message}`));
    await page.goto(`${run.base}index.html`);

    const readTrace = () => page.evaluate((p) => {
      try {
        return Module.FS.readFile(p, { encoding: 'utf8' });
      } catch (e) {
        return '';
      }
    }, TRACE_PATH);
    const until = Date.now() + DUEL_LIMIT_MS;
    let trace = '';
    while (Date.now() < until && !/^end /m.test(trace)) {
      await sleep(500);
      trace = await readTrace();
    }
    if (/^end /m.test(trace)) await sleep(AFTER_END_MS);
    trace = await readTrace();
    fs.writeFileSync(traceOut, trace);
    if (!/^end /m.test(trace)) {
      console.error('the duel did not end in the page');
      return 1;
    }
    return 0;
  } finally {
    await run.close();
  }
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
