// The browser's network layer in headless Chromium against the stand-in game server running natively on
// this machine: fetch with its status and body, a body over the limit ending with status 0, two duel
// sockets signed in with test tokens that meet in the queue on one seed, a Cyrillic emote relayed
// unchanged, the result of the first end frame, a pushed message over the limit dropped while the next
// one arrives, and a close.
//
//   node tests/web/net_test.js WEB_BIN_FOLDER NATIVE_GAME_SERVER
'use strict';

const { spawn } = require('child_process');
const { LOAD_LIMIT_MS, openRun, makeChecks, keepOffline } = require('./browser_support');

const GREETING = 'Привет, мир! Ёжик 💎';
// The server stops by itself after this long, whatever happens to this script.
const SERVER_LIFETIME_S = 180;

const checks = makeChecks();
const { check } = checks;

// Starts the server and resolves to { child, base } once it has printed its address.
function startServer(binary) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['--port', '0', '--time-limit', String(SERVER_LIFETIME_S), '--seed', '5'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the server printed no address')), 20000);
    child.on('error', reject);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /^listening (127\.0\.0\.1:\d+)\n/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ child, base: `http://${m[1]}` });
      }
    });
  });
}

async function call(base, method, path, body) {
  const r = await fetch(base + path, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: r.status, body: await r.json() };
}

async function main() {
  const [binDir, serverBinary] = process.argv.slice(2);
  if (!binDir || !serverBinary) {
    console.error('usage: node net_test.js WEB_BIN_FOLDER NATIVE_GAME_SERVER');
    return 2;
  }
  const server = await startServer(serverBinary);
  const run = await openRun(binDir);
  if (!run) {
    server.child.kill();
    return 1;
  }
  const logs = [];
  try {
    const a = await call(server.base, 'POST', '/test/users', { name: 'Аня' });
    const b = await call(server.base, 'POST', '/test/users', { name: 'Борис' });
    const context = await run.browser.newContext();
    await keepOffline(context);
    const page = await context.newPage();
    page.on('console', (m) => logs.push(`[console.${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
    const query = new URLSearchParams({ base: server.base, a: a.body.token, b: b.body.token, b_id: b.body.user.id });
    await page.goto(`${run.base}net_probe.html?${query}`);
    await page.waitForFunction(() => typeof window.vxNetProbe === 'string', null, { timeout: LOAD_LIMIT_MS });
    const seen = JSON.parse(await page.evaluate(() => window.vxNetProbe));

    check('net: a request answers its status and body', seen.config_status === 200 && seen.config_latest === 37,
      JSON.stringify(seen));
    check('net: a body over 1 MiB ends with status 0', seen.oversized_body_status === 0, seen.oversized_body_status);
    check('net: both sockets start', seen.connect_a === 0 && seen.connect_b === 0);
    check('net: the queue pairs the two on one seed, one of them first',
      seen.seed_a > 0 && seen.seed_a === seen.seed_b && seen.first_a !== seen.first_b, JSON.stringify(seen));
    check('net: a Cyrillic emote arrives unchanged', seen.emote_round_trip === true);
    check('net: the first end frame decides the result', seen.won_b === true && seen.won_a === false);
    check('net: a message over 64 KiB is dropped and the next one arrives',
      seen.push_status === 200 && seen.after_big === true && !seen.big_delivered, JSON.stringify(seen));
    check('net: a closed socket reports closed', seen.closed_a === true);

    const log = await call(server.base, 'GET', '/test/log');
    const text = JSON.stringify(log.body);
    const emotes = log.body.entries.filter((e) => e.kind === 'ws_in' && e.frame && e.frame.type === 'emote');
    check('net: the server saw the emote as sent', emotes.length === 1 && emotes[0].frame.emote_id === GREETING);
    check('net: the server log holds no token', !text.includes(a.body.token) && !text.includes(b.body.token));
    check('net: the page raised no script error', !logs.some((l) => l.startsWith('[pageerror]')), logs.join('\n'));
  } finally {
    await run.close();
    server.child.kill();
  }
  console.log(`web net: ${checks.count() - checks.failed()} passed, ${checks.failed()} failed`);
  if (checks.failed() > 0) console.log(logs.join('\n'));
  return checks.failed() === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
