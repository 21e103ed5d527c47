// The browser build as a phone player meets it, in headless Chromium:
//   node tests/web/play-in-browser.js --url http://127.0.0.1:PORT/ [--out DIR] [--measure]
// 1. A phone-sized screen (915x412 at device pixel ratio 2) with touch: from the splash to
//    Career 1 by taps on the real buttons, then riding with the on-screen pedal held.
//    Screenshots of the ride at 2400x1080 and 1280x720, the ride's frame rate at 1280x720, and
//    the phone held upright (the ride letterboxed under the card asking to turn it).
// 2. ?autoplay=1:1:0: the bot rides Career 1 to "Outcome: completed".
// 3. The page reloaded: the coins are still there, in the menu and in ?script=state.
// 4. A second tab of the game says the game is already open.
// 5. With the site's data cleared the game starts anew and says so.
// --measure also rides on Low and on High at 1280x720 and at the phone's size, and prints each
// ride's frame rate, its 1% low and the game's own frame-time split (F3, with the UI's share).
// Exits 1 with the failing step when the page does not start, a tap misses its button or the
// save is lost.
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser, sleep } = require('./Browser');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : fallback;
};
const base = option('--url', 'http://127.0.0.1:8642/');
const out = option('--out', 'build/web-test');
const measure = argv.includes('--measure');
const PHONE = { width: 915, height: 412, deviceScaleFactor: 2 };

function log(text) {
  console.log(`[web-test] ${text}`);
}

async function setScreen(page, { width, height, deviceScaleFactor }) {
  await page.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor, mobile: true,
    screenOrientation: { type: width >= height ? 'landscapePrimary' : 'portraitPrimary', angle: width >= height ? 90 : 0 },
  });
}

async function open(page, query) {
  const from = page.console.length;
  await page.send('Page.navigate', { url: base + query });
  return from;
}

// What the game has on screen (see src/app/window/ScreenReport.h); {} before it runs.
async function screen(page) {
  try {
    return JSON.parse(await page.evaluate("(() => { try { return UTF8ToString(_crankset_screen()); } catch (e) { return '{}'; } })()"));
  } catch (e) {
    return {};  // the page is between documents
  }
}

function problems(page, from) {
  return page.console.slice(from).filter((l) =>
    /^Uncaught|already open|Shader does not compile|Shader program does not link|exiting due to exception|Aborted\(|cannot start|cannot open|cannot draw/.test(l));
}

async function sceneIs(page, name, timeoutMs, from = 0) {
  return page.until(`the ${name} scene`, async () => {
    const bad = problems(page, from);
    if (bad.length) throw new Error(`the page failed: ${bad.join(' | ')}`);
    const s = await screen(page);
    return s.scene === name && s;
  }, timeoutMs);
}

function widget(s, caption) {
  const want = caption.toLowerCase();
  const hits = (s.widgets || []).filter((w) => w.text.toLowerCase() === want || w.name === caption);
  return hits[hits.length - 1];
}

const centre = (w) => ({ x: w.x + w.w / 2, y: w.y + w.h / 2 });

async function touch(page, type, at) {
  await page.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
}

async function tap(page, at) {
  await touch(page, 'touchStart', at);
  await sleep(80);
  await touch(page, 'touchEnd');
}

// Taps the button showing `caption` once it has been on screen a moment, and waits for the
// scene it leads to: a tap that does not reach its button fails here.
async function tapThrough(page, caption, nextScene) {
  const s = await page.until(`a button reading "${caption}"`, async () => widget(await screen(page), caption) && screen(page), 15000);
  await sleep(400);
  const w = widget(await screen(page), caption) || widget(s, caption);
  log(`tap "${caption}" at (${Math.round(centre(w).x)}, ${Math.round(centre(w).y)})`);
  await tap(page, centre(w));
  if (nextScene) await sceneIs(page, nextScene, 15000);
}

async function shoot(page, file) {
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(out, file), Buffer.from(shot.data, 'base64'));
  log(`screenshot ${path.join(out, file)}`);
}

// Frames the page shows per second over a few seconds.
async function framesPerSecond(page, seconds = 5) {
  return (await frameRate(page, seconds)).fps;
}

// The same, with the 1% low: the frame time that only one frame in a hundred takes longer than.
async function frameRate(page, seconds = 5) {
  return JSON.parse(await page.evaluate(`new Promise((done) => {
    const gaps = [];
    let start = 0, last = 0;
    function count(t) {
      if (!start) start = t;
      else gaps.push(t - last);
      last = t;
      if (t - start < ${seconds * 1000}) requestAnimationFrame(count);
      else {
        const sorted = gaps.slice().sort((a, b) => a - b);
        done(JSON.stringify({ fps: gaps.length * 1000 / (t - start), low1: sorted[Math.floor(sorted.length * 0.99)] }));
      }
    }
    requestAnimationFrame(count);
  })`));
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// From the splash to a ride of Career 1 by touch; returns the page in the ride.
async function rideByTouch(page, query) {
  const from = await open(page, query);
  await sceneIs(page, 'MainMenu', 45000, from);
  log('main menu after the splash');
  await tapThrough(page, 'PLAY', 'LevelSelection');
  const levels = await screen(page);
  if (widget(levels, 'CAREER')) await tapThrough(page, 'CAREER');
  await tapThrough(page, '1', 'PlayerSelection');
  await tapThrough(page, 'RIDE', 'GamePlay');
  // The first level's riding tips, each dismissed with OK, count as its first objective: once
  // the instruction moves on and the countdown has handed over the controls, the pedal takes
  // touches.
  await page.until('the riding tips to be read', async () => {
    const s = await screen(page);
    if (widget(s, 'OK')) await tapThrough(page, 'OK');
    const instruction = widget(s, 'InstructionText');
    return widget(s, 'TouchPedal') && !widget(s, 'OK') && !(instruction && /riding tips/i.test(instruction.text));
  }, 60000, 250);
  await sleep(500);
}

async function holdPedal(page, ms) {
  const s = await screen(page);
  const pedal = widget(s, 'TouchPedal');
  if (!pedal) throw new Error('no on-screen pedal in the ride: ' + JSON.stringify(s).slice(0, 3000));
  await touch(page, 'touchStart', centre(pedal));
  await sleep(ms);
  const after = await screen(page);
  await touch(page, 'touchEnd');
  return { before: s.bike, after: after.bike };
}

// A ride of Career 1 at a screen size: the frame rate and 1% low counted by the page, then
// the game's own frame-time display (F3), which splits the frame into logic, physics, 3D and UI.
async function rideFps(page, graphics, size) {
  await setScreen(page, PHONE);
  await rideByTouch(page, `?graphics=${graphics}`);
  await setScreen(page, size);
  await sleep(1000);
  const pedal = widget(await screen(page), 'TouchPedal');
  await touch(page, 'touchStart', centre(pedal));
  const rate = await frameRate(page);
  for (const type of ['rawKeyDown', 'keyUp']) {
    await page.send('Input.dispatchKeyEvent', { type, key: 'F3', code: 'F3', windowsVirtualKeyCode: 114 });
  }
  await sleep(2500);
  const name = `${size.width}x${size.height}${size.deviceScaleFactor > 1 ? `@${size.deviceScaleFactor}` : ''}`;
  await shoot(page, `frame-times-${graphics}-${name}.png`);
  const split = await page.evaluate("(() => { try { return UTF8ToString(_crankset_frame_times()); } catch (e) { return ''; } })()");
  await touch(page, 'touchEnd');
  return `ride at ${name} on ${graphics}: ${rate.fps.toFixed(1)} fps, 1% low ${rate.low1.toFixed(1)} ms; F3: ${split}`;
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const browser = await Browser.launch({ width: PHONE.width, height: PHONE.height });
  const page = browser.page;
  const started = Date.now();
  try {
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await setScreen(page, PHONE);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    // 1. By touch on a phone.
    await rideByTouch(page, '');
    const pedalled = await holdPedal(page, 4000);
    await shoot(page, 'phone-915x412.png');
    const moved = distance(pedalled.before, pedalled.after);
    log(`the pedal held for 4 s moved the bike ${moved.toFixed(1)} m`);
    if (!(moved > 3)) throw new Error(`holding the on-screen pedal did not move the bike (${moved.toFixed(2)} m)`);
    for (const size of [{ width: 2400, height: 1080 }, { width: 1280, height: 720 }]) {
      await setScreen(page, { ...size, deviceScaleFactor: 1 });
      await sleep(1200);
      await shoot(page, `ride-${size.width}x${size.height}.png`);
    }
    const pedal = widget(await screen(page), 'TouchPedal');
    await touch(page, 'touchStart', centre(pedal));
    log(`ride at 1280x720: ${(await framesPerSecond(page)).toFixed(1)} fps`);
    await touch(page, 'touchEnd');
    // Held upright, the phone shows the ride letterboxed with the card asking to turn it.
    await setScreen(page, { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 2 });
    await page.until('the portrait layout', async () => (await screen(page)).portrait, 5000);
    await sleep(500);
    await shoot(page, 'phone-portrait-412x915.png');
    await setScreen(page, PHONE);

    // 2. The bot's ride.
    let from = await open(page, '?autoplay=1:1:0');
    const outcome = await page.until('"Outcome: completed"', async () => {
      const bad = problems(page, from);
      if (bad.length) throw new Error(`the page failed: ${bad.join(' | ')}`);
      return page.consoleLine(/^Outcome: /, from);
    }, 120000);
    log(outcome);
    if (!/^Outcome: completed Career level 1\b/.test(outcome)) throw new Error(`the bot did not complete Career 1: ${outcome}`);
    const seconds = page.console.slice(from).filter((l) => /^t=\s*\d+s\s/.test(l)).length;
    if (seconds < 5) throw new Error(`only ${seconds} once-a-second lines from the bot's ride`);
    const coins = Number(/coins \d+ -> (\d+)/.exec(outcome)[1]);
    await page.evaluate('Module.savesStored()');

    // 3. The save after reloads.
    // The menu's coin counter may count up to the balance: give it a few seconds.
    const menuCoins = async (what) => {
      await sceneIs(page, 'MainMenu', 45000);
      let shown = NaN;
      await page.until(`${coins} coins in the menu`, async () => {
        shown = Number(widget(await screen(page), 'coins_amount').text);
        return shown === coins;
      }, 5000).catch(() => {
        throw new Error(`${what}: the menu shows ${shown} coins, the bot's ride ended with ${coins}`);
      });
      log(`${what}: the menu shows ${shown} coins`);
    };
    await open(page, '');
    await menuCoins('after the bot');
    from = page.console.length;
    await page.send('Page.reload', { ignoreCache: true });
    await page.until('the reloaded page', async () => page.consoleLine(/Game Load Successful/, from), 45000);
    await menuCoins('after a reload');
    from = await open(page, '?script=state');
    const state = JSON.parse(await page.until('a state line', async () => page.consoleLine(/^\{"scene"/, from), 45000));
    log(`?script=state: scene ${state.scene}, ${state.SaveData.Coins} coins, Career level ${state.SaveData.Level}`);
    if (state.SaveData.Coins !== coins) throw new Error(`the state line has ${state.SaveData.Coins} coins, not ${coins}`);

    // 4. One game per browser.
    await open(page, '');
    await sceneIs(page, 'MainMenu', 45000);
    const second = await browser.newPage();
    await second.send('Runtime.enable');
    await second.send('Page.navigate', { url: base });
    const refused = await second.until('the second tab to refuse', async () => second.consoleLine(/already open/), 20000);
    log(`second tab: ${refused}`);
    if ((await screen(second)).scene) throw new Error('the second tab started a game of its own');
    await browser.closePage(second);

    // 5. The site's data cleared: a new game, said on screen, and no crash.
    await page.send('Page.navigate', { url: 'about:blank' });
    await sleep(500);
    await page.send('Storage.clearDataForOrigin', { origin: new URL(base).origin, storageTypes: 'indexeddb' });
    from = await open(page, '');
    const fresh = await sceneIs(page, 'MainMenu', 45000, from);
    const toast = await page.evaluate("document.getElementById('toast').textContent");
    log(`after clearing the site's data: ${widget(fresh, 'coins_amount').text} coins, "${toast}"`);
    if (!page.consoleLine(/New Game Creation Successful/, from) || !/new game/i.test(toast))
      throw new Error('clearing the site\'s data did not start a new game with a message');

    if (measure) {
      for (const size of [{ width: 1280, height: 720, deviceScaleFactor: 1 }, PHONE])
        for (const graphics of ['low', 'high']) log(await rideFps(page, graphics, size));
    }
    log(`passed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  } finally {
    page.close();
    await browser.close();
  }
}

main().catch((e) => {
  console.error(`[web-test] FAILED: ${e.message}`);
  process.exit(1);
});
