// What the browser tests share: Debian's Chromium driven by playwright-core (no browser download), a
// list of named checks, and a page that may reach nothing but this machine.
'use strict';

const fs = require('fs');
const path = require('path');
const { serve } = require('./static_server');

const ROOT = path.resolve(__dirname, '..', '..');
const { chromium } = require(path.join(ROOT, 'web', 'node_modules', 'playwright-core'));

// Bounds on waiting, so a broken build fails instead of hanging; none of them is what is tested.
const LOAD_LIMIT_MS = 90000;

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) {
        // not here
      }
    }
  }
  return null;
}

// Headless Chromium from PATH; null when there is none.
async function launchChromium() {
  const browserPath = findOnPath(['chromium', 'chromium-browser']);
  if (!browserPath) return null;
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: browserPath,
    headless: true,
    // Chromium's sandbox cannot start as root; everyone else keeps it.
    chromiumSandbox: !isRoot,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--hide-scrollbars'],
  });
}

// Headless Chromium and a loopback server for the build folder; null, after saying why, when there is
// no Chromium.
async function openRun(binDir) {
  const browser = await launchChromium();
  if (!browser) {
    console.error('no chromium on PATH (scripts/setup-web.sh installs it)');
    return null;
  }
  const server = await serve(binDir, 0);
  return {
    browser,
    base: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Named checks, printed as they are made; failed() counts the failures.
function makeChecks() {
  const results = [];
  return {
    check(name, ok, detail) {
      results.push({ name, ok: !!ok });
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
    },
    failed() {
      return results.filter((r) => !r.ok).length;
    },
    count() {
      return results.length;
    },
  };
}

// Requests that would leave this machine are answered by `answers` (address -> file) or refused, so a
// test never depends on, or talks to, the internet.
async function keepOffline(context, answers = {}) {
  await context.route((url) => !/^http:\/\/127\.0\.0\.1(:\d+)?\//.test(url.href), (route) => {
    const file = answers[route.request().url()];
    if (file) return route.fulfill({ path: file, contentType: 'text/javascript; charset=utf-8' });
    return route.abort();
  });
}

module.exports = { ROOT, LOAD_LIMIT_MS, openRun, makeChecks, keepOffline };
