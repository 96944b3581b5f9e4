// The browser build plays a board exactly as the desktop build does: board_hash is run natively and as
// wasm under node for the same seeds and moves, and every printed line (boards, signals, the final hash)
// must agree. A browser player and a desktop player share online duels only if this holds.
//
//   node tests/web/determinism_test.js NATIVE_BOARD_HASH WASM_BOARD_HASH.js
'use strict';

const { spawnSync } = require('child_process');

const CASES = [
  { name: 'seed_42_with_three_hundred_moves', args: ['42', '--auto', '300'] },
  { name: 'negative_seed_with_given_moves', args: ['-7', '3,3,r', '0,0,d', '5,6,u', '--auto', '120'] },
  { name: 'largest_unsigned_seed', args: ['18446744073709551615', '--auto', '120'] },
  { name: 'largest_signed_seed', args: ['9223372036854775807', '--auto', '120'] },
];

// Bounds a hung program; the time itself is not checked.
const RUN_LIMIT_MS = 120000;

function run(cmd, args) {
  const r = spawnSync(cmd, args, { encoding: 'utf8', timeout: RUN_LIMIT_MS, maxBuffer: 64 * 1024 * 1024 });
  if (r.error) return { ok: false, out: '', err: r.error.message };
  return { ok: r.status === 0, out: r.stdout, err: r.stderr };
}

function firstDifference(a, b) {
  const la = a.split('\n');
  const lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); i++) {
    if (la[i] !== lb[i]) return `line ${i + 1}: native ${JSON.stringify(la[i])}, wasm ${JSON.stringify(lb[i])}`;
  }
  return null;
}

function main() {
  const [nativeBin, wasmJs] = process.argv.slice(2);
  if (!nativeBin || !wasmJs) {
    console.error('usage: node determinism_test.js NATIVE_BOARD_HASH WASM_BOARD_HASH.js');
    return 2;
  }
  let passed = 0;
  let failed = 0;
  const outputs = {};
  const report = (name, ok, detail) => {
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
  };
  for (const c of CASES) {
    const n = run(nativeBin, c.args);
    const w = run(process.execPath, ['--no-experimental-fetch', wasmJs, ...c.args]);
    outputs[c.name] = n.out;
    if (!n.ok || !w.ok) {
      report(c.name, false, `native ${n.ok ? 'ran' : 'failed: ' + n.err.trim()}; wasm ${w.ok ? 'ran' : 'failed: ' + w.err.trim()}`);
      continue;
    }
    const moves = (n.out.match(/^move /gm) || []).length;
    const diff = firstDifference(n.out, w.out);
    report(c.name, diff === null && moves > 0, diff || 'no move was played');
  }
  // Two's complement: -1 and 2^64 - 1 are one seed, in both builds.
  const minusOne = run(process.execPath, ['--no-experimental-fetch', wasmJs, '-1', '--auto', '120']);
  report('minus_one_is_the_largest_unsigned_seed', minusOne.ok && minusOne.out === outputs.largest_unsigned_seed,
    'the wasm build reads -1 as another seed');
  console.log(`determinism: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

process.exit(main());
