// The platform service in headless Chromium, through the real page scripts and the real wasm build:
//  - the game's own site: the advertising network's loader (answered by a fake rewarded-block
//    manager) and a rewarded block granted, one refused and one timed out; a share that falls back to
//    the clipboard with its text intact; an injected javascript: address refused on both sides;
//  - the games portal (a fake SDK in the test page): its start and language, the ready notice once
//    and the gameplay notices, a rewarded video granted, one dismissed and one timed out;
//  - given the games-portal release build too: its own page loads the portal SDK and the game starts it;
//  - given the release builds (the "web" and "web-yandex" presets): no test hook answers in them.
//
//   node tests/web/platform_test.js TEST_BUILD_BIN_FOLDER [OPEN_PAGE_CARD.png [PORTAL_BUILD_BIN_FOLDER
//        [SITE_BUILD_BIN_FOLDER]]]
//
// The first build must have the test hooks (the "web-test" preset). ?vx_fast_ads=1 makes every ad time-out a
// fiftieth of its length, so a time-out takes a few seconds instead of minutes (and still comes well
// after the site block's own 1.5 s close rule).
'use strict';

const path = require('path');
const { LOAD_LIMIT_MS, openRun, makeChecks, keepOffline } = require('./browser_support');

const PAGE_DIR = path.join(__dirname, 'page');
// The network's loader address compiled into the game (Platform::RSYA_LOADER_URL).
const AD_LOADER_URL = 'https://yandex.ru/ads/system/context.js';
// The text shared: quotes, a backslash, a line break and U+2028 must all arrive unchanged.
const SHARE_TEXT = 'Бой в VORNIX! "VX-AB2C" \\ </script>\n\u2028 https://vornix.example/?a=1&b=2';

const checks = makeChecks();
const { check } = checks;

async function openGame(context, base, query, logs) {
  const page = await context.newPage();
  page.on('console', (m) => logs.push(`[console.${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
  await page.goto(`${base}platform_page.html?vx_fast_ads=1${query}`);
  await page.waitForFunction(() => window.vxFirstFrame === true && !!window.vxTest, null, { timeout: LOAD_LIMIT_MS });
  return page;
}

async function platformState(page) {
  await page.evaluate(() => { window.vxPlatformState = null; window.vxTest.report(); });
  await page.waitForFunction(() => window.vxPlatformState !== null, null, { timeout: LOAD_LIMIT_MS });
  return page.evaluate(() => window.vxPlatformState);
}

// Whether the outcomes heard are exactly one with this reward flag and reason.
function isOutcome(outcomes, rewarded, reason) {
  return outcomes.length === 1 && outcomes[0].rewarded === rewarded && outcomes[0].reason === reason;
}

// Asks for one video and waits for its outcome.
async function watchVideo(page, placement) {
  const before = await page.evaluate(() => window.vxAdOutcomes.length);
  await page.evaluate((p) => window.vxTest.showAd(p), placement);
  await page.waitForFunction((n) => window.vxAdOutcomes.length > n, before, { timeout: LOAD_LIMIT_MS });
  return page.evaluate((n) => window.vxAdOutcomes.slice(n), before);
}

async function siteChecks(context, base, logs, modalShot) {
  const page = await openGame(context, base, '', logs);
  await page.waitForFunction(() => window.vxPage.siteAdsReady(), null, { timeout: LOAD_LIMIT_MS });
  const state = await platformState(page);
  check('site: the page is the site kind and its rewarded blocks are ready', state.kind === 3 && state.hasAds,
    JSON.stringify(state));
  check('site: the network loader was added once', await page.evaluate(
    (url) => window.__vxRsyaLoader === true && document.querySelectorAll(`script[src="${url}"]`).length === 1,
    AD_LOADER_URL));
  check('site: the portal SDK on the page is left alone', await page.evaluate(() => window.fakePortal.inits === 0));

  await page.evaluate(() => { window.fakeBlocks.blocks.push('reward', 'refuse', 'silent'); });
  const granted = await watchVideo(page, 'shop_gems');
  check('site: a rewarded block granted', isOutcome(granted, true, ''),
    JSON.stringify(granted));
  const rendered = await page.evaluate(() => window.fakeBlocks.rendered[0]);
  check('site: the desktop block is rendered as a rewarded block',
    rendered && rendered.blockId === 'R-A-0000000-2' && rendered.type === 'rewarded' && rendered.platform === 'desktop',
    JSON.stringify(rendered));
  const refused = await watchVideo(page, 'shop_gems');
  check('site: a block closed without a reward is refused',
    isOutcome(refused, false, 'ad_unavailable'), JSON.stringify(refused));
  const timedOut = await watchVideo(page, 'post_battle_gold');
  check('site: a block that never answers times out',
    isOutcome(timedOut, false, 'timeout'), JSON.stringify(timedOut));

  await page.evaluate((text) => { window.vxShareResult = null; window.vxTest.share(text); }, SHARE_TEXT);
  await page.waitForFunction(() => window.vxShareResult !== null, null, { timeout: LOAD_LIMIT_MS });
  const share = await page.evaluate(() => ({ result: window.vxShareResult, clipboard: window.fakeBrowser.clipboard }));
  check('site: without a share sheet the text is copied to the clipboard, unchanged',
    share.result === 'copied' && share.clipboard.length === 1 && share.clipboard[0] === SHARE_TEXT, JSON.stringify(share));

  // An address smuggled in from outside: the program refuses it, and so does the page helper itself.
  await page.evaluate(() => {
    window.vxInjected = false;
    window.vxTest.openUrl('javascript:window.vxInjected=true');
    window.vxTest.openUrl(' JavaScript:window.vxInjected=true');
    window.vxTest.openUrl('https://vornix.example/legal');
  });
  await page.waitForFunction(() => window.fakeBrowser.opened.length > 0, null, { timeout: LOAD_LIMIT_MS });
  const direct = await page.evaluate(() => [window.vx.open('javascript:window.vxInjected=true'),
    window.vx.navigate('data:text/html,<script>window.vxInjected=true</script>'),
    (window.vx.arm('javascript:window.vxInjected=true'), window.vx.armed)]);
  const opened = await page.evaluate(() => window.fakeBrowser.opened);
  check('site: a javascript: address is refused, a plain https one is opened',
    JSON.stringify(opened) === JSON.stringify(['https://vornix.example/legal']) &&
    JSON.stringify(direct) === JSON.stringify([false, false, '']) &&
    (await page.evaluate(() => window.vxInjected === false)), JSON.stringify({ opened, direct }));

  // A blocked new tab: the address is armed, the game shows its open-page card, and the player's next
  // tap anywhere in the page opens it.
  await page.evaluate(() => {
    window.fakeBrowser.opened.length = 0;
    window.fakeBrowser.blockPopups = true;
    window.vxTest.openUrl('https://vornix.example/blocked');
  });
  await page.waitForFunction(() => window.vx.armed !== '', null, { timeout: LOAD_LIMIT_MS });
  const armed = await page.evaluate(() => window.vx.armed);
  if (modalShot) {
    // A picture of the open-page card, to be looked at; two frames later it is on screen.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.screenshot({ path: modalShot });
  }
  await page.evaluate(() => { window.fakeBrowser.blockPopups = false; });
  await page.mouse.click(200, 350);
  const afterTap = await page.evaluate(() => ({ opened: window.fakeBrowser.opened, armed: window.vx.armed }));
  check('site: a blocked tab is armed and the next tap opens it',
    armed === 'https://vornix.example/blocked' && afterTap.armed === '' &&
    JSON.stringify(afterTap.opened) === JSON.stringify(['https://vornix.example/blocked']), JSON.stringify({ armed, afterTap }));

  // The prepared tab is opened once and reused, then sent to the address.
  const prepared = await page.evaluate(() => {
    const first = window.vx.prepare();
    const tab = window.vx.pending;
    const again = window.vx.prepare() && window.vx.pending === tab;
    const sent = window.vx.navigate('https://vornix.example/signin');
    return { first, again, sent, url: tab.url, title: tab.document.title, pending: window.vx.pending };
  });
  check('site: one prepared tab, reused, then sent to the address',
    prepared.first && prepared.again && prepared.sent && prepared.url === 'https://vornix.example/signin' &&
    prepared.title === 'VORNIX' && prepared.pending === null, JSON.stringify(prepared));

  // The page hidden and shown again reaches the platform service.
  const hiddenState = async (hidden) => {
    await page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    return (await platformState(page)).pageHidden;
  };
  const hiddenThenShown = [await hiddenState(true), await hiddenState(false)];
  check('site: the page hidden and shown again is heard by the platform',
    JSON.stringify(hiddenThenShown) === JSON.stringify([true, false]), JSON.stringify(hiddenThenShown));
  await page.close();
}

async function portalChecks(context, base, logs) {
  const page = await openGame(context, base, '&features=web,yandex_games', logs);
  // The SDK settles within the platform's 4 s wait.
  let state = null;
  for (let i = 0; i < 50 && !(state && state.portalReady); i++) {
    state = await platformState(page);
    if (!state.portalReady) await page.waitForTimeout(100);
  }
  check('portal: the page is the portal kind and its SDK started once',
    state.kind === 1 && state.portalReady && state.hasAds && (await page.evaluate(() => window.fakePortal.inits === 1)),
    JSON.stringify(state));

  await page.evaluate(() => {
    ['ready', 'ready', 'start', 'stop', 'ready'].forEach((w) => window.vxTest.notify(w));
  });
  await page.waitForFunction(() => window.fakePortal.notices.length >= 3, null, { timeout: LOAD_LIMIT_MS });
  await platformState(page);  // one more round trip: every notice call has been taken
  const notices = await page.evaluate(() => window.fakePortal.notices);
  check('portal: the ready notice is sent once, the gameplay notices every time',
    JSON.stringify(notices) === JSON.stringify(['ready', 'start', 'stop']), JSON.stringify(notices));

  await page.evaluate(() => { window.fakePortal.videos.push('reward', 'dismiss', 'silent'); });
  const granted = await watchVideo(page, 'shop_gems');
  check('portal: a rewarded video granted', isOutcome(granted, true, ''),
    JSON.stringify(granted));
  const dismissed = await watchVideo(page, 'shop_gems');
  check('portal: a video closed before its reward is refused',
    isOutcome(dismissed, false, 'ad_dismissed'), JSON.stringify(dismissed));
  const timedOut = await watchVideo(page, 'bonus');
  check('portal: a video that never answers times out',
    isOutcome(timedOut, false, 'timeout'), JSON.stringify(timedOut));
  const adLog = logs.filter((l) => l.includes('[VX Ads] '));
  check('portal: the page logs the video events', adLog.some((l) => l.includes('[VX Ads] rewarded')) &&
    adLog.some((l) => l.includes('[VX Ads] close shown')), adLog.join('\n'));
  await page.close();
}

// A release build on its own page, as a player gets it: no test hook is built in, whatever the address
// asks for. The games-portal build loads the portal's /sdk.js (here the fake) before the game, and the
// game starts the SDK once.
async function releaseChecks(browser, binDir, portal, logs) {
  const run = await openRun(binDir);
  const label = portal ? 'portal release page' : 'site release page';
  try {
    const context = await browser.newContext({ viewport: { width: 360, height: 800 } });
    await keepOffline(context);
    if (portal) {
      await context.route(`${run.base}sdk.js`, (route) => route.fulfill({ path: path.join(PAGE_DIR, 'fake_portal_sdk.js') }));
    }
    const page = await context.newPage();
    page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
    await page.goto(`${run.base}index.html?vx_probe=release-probe&vx_fast_ads=1`);
    await page.waitForFunction(() => window.vxFirstFrame === true, null, { timeout: LOAD_LIMIT_MS });
    // The test hooks would have run before the first frame; the portal's SDK starts on its own time.
    if (portal) {
      await page.waitForFunction(() => !!(window.vornix && (window.vornix.ready || window.vornix.failed)), null,
        { timeout: LOAD_LIMIT_MS });
    }
    const seen = await page.evaluate(() => ({ ready: !!window.vornix && window.vornix.ready === true,
      inits: window.fakePortal ? window.fakePortal.inits : 0, hooks: typeof window.vxTest,
      tags: typeof window.vxFeatureTags, probe: typeof window.vxProbeValue, outcomes: typeof window.vxAdOutcomes }));
    const noHooks = seen.hooks === 'undefined' && seen.tags === 'undefined' && seen.probe === 'undefined' &&
      seen.outcomes === 'undefined';
    if (portal) {
      check(`${label}: the SDK from /sdk.js is started once, and no test hook is built in`,
        seen.ready && seen.inits === 1 && noHooks, JSON.stringify(seen));
    } else {
      check(`${label}: the game starts and answers no test hook (vx_probe, vx_fast_ads, vxTest)`, noHooks,
        JSON.stringify(seen));
    }
    await context.close();
  } finally {
    await run.close();
  }
}

async function main() {
  const [binDir, modalShot, portalBinDir, siteBinDir] = process.argv.slice(2);
  if (!binDir) {
    console.error('usage: node platform_test.js TEST_BUILD_BIN_FOLDER [OPEN_PAGE_CARD.png [PORTAL_BUILD_BIN_FOLDER ' +
      '[SITE_BUILD_BIN_FOLDER]]]');
    return 2;
  }
  const run = await openRun(binDir);
  if (!run) return 2;
  const { browser, base } = run;
  const logs = [];
  try {
    const context = await browser.newContext({ viewport: { width: 360, height: 800 } });
    await keepOffline(context, { [AD_LOADER_URL]: path.join(PAGE_DIR, 'fake_ad_network.js') });
    // The test page and its fakes come from the test folder; everything else is the build.
    for (const name of ['platform_page.html', 'fake_browser.js', 'fake_portal_sdk.js']) {
      await context.route(`${base}${name}*`, (route) => route.fulfill({ path: path.join(PAGE_DIR, name) }));
    }
    await siteChecks(context, base, logs, modalShot);
    await portalChecks(context, base, logs);
    if (portalBinDir) await releaseChecks(browser, portalBinDir, true, logs);
    if (siteBinDir) await releaseChecks(browser, siteBinDir, false, logs);
    const errors = logs.filter((l) => l.startsWith('[pageerror]'));
    check('the pages raised no script error', errors.length === 0, errors.join('\n'));
  } catch (e) {
    check('the browser run finished', false, e.stack || e.message);
  } finally {
    await run.close();
  }
  const failed = checks.failed();
  if (failed > 0) console.log(logs.join('\n'));
  console.log(`web platform: ${checks.count() - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e);
  process.exit(1);
});
