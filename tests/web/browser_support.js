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

// The pixels of a PNG as the browser's screenshots write them (8-bit RGB or RGBA, not interlaced):
// { width, height, rgb(x, y) -> [r, g, b] }; null for anything else.
function decodePng(buffer) {
  const zlib = require('zlib');
  if (buffer.length < 8 || buffer.readUInt32BE(0) !== 0x89504e47) return null;
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at + 8 <= buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      channels = colour === 6 ? 4 : colour === 2 ? 3 : 0;
      if (depth !== 8 || !channels || interlace !== 0) return null;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!channels) return null;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  // Undo each row's filter (none, sub, up, average, Paeth) against the row above.
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = (row[i] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    rgb(x, y) {
      const i = y * stride + x * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

module.exports = { ROOT, LOAD_LIMIT_MS, openRun, makeChecks, keepOffline, decodePng };
