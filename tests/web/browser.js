// browser.js -- the web build as a player meets it, in headless Chromium driven by puppeteer-core:
// node browser.js SITE DEMOS NATIVE_GAME DATA. The start overlay, both intro pictures, the game with
// its red HUD, the arrow keys, F4 then a reload then F3, Esc to the end page, a missing data
// file's error, no console errors, and the whole-game demo as a timedemo in the page. Prints the
// first-picture time and the browser timedemo against the native one (measured, never asserted).
'use strict';
const puppeteer = require('puppeteer-core');
const {execFileSync} = require('child_process');
const path = require('path');
const fs = require('fs');
const {serve} = require('./serve.js');

const [site, demos, nativeGame, dataDir] = process.argv.slice(2).map((a) => path.resolve(a));
const kChromium = process.env.HT_CHROMIUM || '/usr/bin/chromium';
const kSaveFile = '/home/web_user/.local/share/hunters-trail/save.dat';
const kIntroSeconds = 30;
const expect = fs.readFileSync(path.join(demos, 'whole-game.expect'), 'utf8').split('\n');

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
  return ok;
}
// HT_WEB_SHOTS=DIR keeps a screenshot of each step there, to look at.
const shots = process.env.HT_WEB_SHOTS;
async function shot(page, name) {
  if (shots) await page.screenshot({path: path.join(shots, name + '.png')});
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the canvas shows, in the game's 640 x 480 picture (scaled 4:3 into the canvas, black bars
// beside it): its mean brightness, hashes of all of it and of the HUD corner, the HUD's pure-red
// pixels, samples of the lower part, and whether the bars are black.
async function picture(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const scale = Math.min(c.width / 640, c.height / 480);
    const left = Math.floor((c.width - 640 * scale) / 2), top = Math.floor((c.height - 480 * scale) / 2);
    let sum = 0, hash = 2166136261, red = 0, hud = 2166136261, bars = 0;
    const samples = [];
    const at = (x, y) => 4 * ((top + Math.floor(y * scale)) * c.width + left + Math.floor(x * scale));
    for (let y = 0; y < 480; y += 2) {
      for (let x = 0; x < 640; x += 2) {
        const i = at(x, y);
        sum += d[i] + d[i + 1] + d[i + 2];
        hash = Math.imul(hash ^ (d[i] << 16 | d[i + 1] << 8 | d[i + 2]), 16777619) >>> 0;
        if (x < 260 && y < 64) {
          hud = Math.imul(hud ^ (d[i] << 16 | d[i + 1] << 8 | d[i + 2]), 16777619) >>> 0;
          if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] < 60) red++;
        }
        if (y >= 100 && x % 16 === 0 && y % 8 === 0) samples.push(d[i] + d[i + 1] + d[i + 2]);
      }
    }
    for (let y = 0; y < c.height; y += 7) {
      for (const x of [0, left - 1, c.width - 1, c.width - left]) {
        if (x < 0 || x >= c.width || (x >= left && x < c.width - left)) continue;
        const i = 4 * (y * c.width + x);
        bars = Math.max(bars, d[i] + d[i + 1] + d[i + 2]);
      }
    }
    return {w: c.width, h: c.height, left, top, mean: sum / (320 * 240 * 3), hash, red, hud, samples, barsBlack: bars === 0};
  });
}
function differs(a, b) {
  let n = 0;
  for (let i = 0; i < a.samples.length; i++) if (Math.abs(a.samples[i] - b.samples[i]) > 30) n++;
  return n / a.samples.length;
}
async function waitFor(page, fn, ms, ...args) {
  try { await page.waitForFunction(fn, {timeout: ms, polling: 50}, ...args); return true; } catch (e) { return false; }
}
const state = (page) => page.evaluate(() => document.body.dataset.state);
async function tap(page, key, holdMs = 80) {
  await page.keyboard.down(key);
  await sleep(holdMs);
  await page.keyboard.up(key);
}

async function openPage(browser, url, errors) {
  const page = await browser.newPage();
  await page.setViewport({width: 960, height: 600});
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  return page;
}

// Clicks the overlay once it offers to play; returns ms from navigation to the first picture.
async function startGame(page) {
  check(await waitFor(page, () => document.body.dataset.state === 'ready', 60000), 'the start overlay offers to play');
  await shot(page, '0-start');
  check((await page.$eval('#start-text', (e) => e.textContent)) === 'click or press a key to play',
        'the overlay says "click or press a key to play"');
  await page.click('#start');
  const shown = await waitFor(page, () => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 40) if (d[i] + d[i + 1] + d[i + 2] > 60) return (window.htFirst = performance.now());
    return false;
  }, 20000);
  check(shown, 'a picture appears after the click');
  return page.evaluate(() => window.htFirst);
}

async function main() {
  const server = await serve(site, 0, {'/demos/': demos});
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: true,
    args: ['--no-sandbox', '--mute-audio', '--disable-gpu', '--no-first-run', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  const errors = [];
  const report = [];
  try {
    // A fresh visit: overlay, the two intro pictures, then the game.
    const context = await browser.createBrowserContext();
    let page = await openPage(context, base, errors);
    const first = await startGame(page);
    report.push('first picture ' + Math.round(first) + ' ms after navigation (aim: under 1500)');
    const intro1 = await picture(page);
    await shot(page, '1-intro');
    check(intro1.barsBlack && intro1.mean > 10 && (intro1.left > 0 || intro1.top > 0),
          'the picture fills the ' + intro1.w + ' x ' + intro1.h + ' canvas 4:3 with black bars');
    await sleep(11000);
    const intro2 = await picture(page);
    await shot(page, '2-intro02');
    check(intro2.mean > 10 && differs(intro1, intro2) > 0.2, 'the second intro picture follows the first');
    check(await Promise.race([page.evaluate(() => true), sleep(2000).then(() => false)]), 'the page answers during the intro');
    await sleep((kIntroSeconds - 11 + 3) * 1000);
    const game = await picture(page);
    await shot(page, '3-game');
    check(game.red > 20, 'the game shows its red HUD (' + game.red + ' red pixels)');
    check(differs(intro2, game) > 0.2, 'the game picture follows the intro');
    // Walking: the scene scrolls under the hunter.
    await page.keyboard.down('ArrowRight');
    await sleep(1500);
    await page.keyboard.up('ArrowRight');
    const walked = await picture(page);
    check(differs(game, walked) > 0.05, 'Right moves the picture (' + differs(game, walked).toFixed(2) + ')');
    // Help, then F1 again to go on.
    await tap(page, 'F1');
    await sleep(500);
    const help = await picture(page);
    await shot(page, '4-help');
    check(differs(walked, help) > 0.2 && help.red === 0 || differs(walked, help) > 0.3, 'F1 shows the help picture');
    await tap(page, 'F1');
    // A hidden tab stops the frames as a lost focus does.
    await sleep(500);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.keyboard.down('ArrowLeft');
    await sleep(300);
    const paused1 = await picture(page);
    await sleep(700);
    const paused2 = await picture(page);
    await page.keyboard.up('ArrowLeft');
    await setHidden(false);
    check(paused1.hash === paused2.hash, 'a hidden tab runs no frame');
    // F4 saves into the per-user folder in IndexedDB.
    await tap(page, 'F4');
    await sleep(1500);
    const saved = await page.evaluate((f) => { try { return new TextDecoder().decode(FS.readFile(f)); } catch (e) { return null; } }, kSaveFile);
    check(saved !== null && /^101-?\d+$/.test(saved), 'F4 wrote save.dat: ' + saved);

    // A reload: the save is still there; F3 restores what it holds.
    await page.reload({waitUntil: 'domcontentloaded'});
    check(await waitFor(page, () => document.body.dataset.state === 'ready', 60000), 'the reloaded page is ready');
    const kept = await page.evaluate((f) => { try { return new TextDecoder().decode(FS.readFile(f)); } catch (e) { return null; } }, kSaveFile);
    check(kept === saved, 'save.dat survives the reload (' + kept + ')');
    // The save of a later level, as a player who came further would have it, then F3.
    await page.evaluate((f) => { FS.writeFile(f, '1054321'); }, kSaveFile);
    await startGame(page);
    await sleep((kIntroSeconds + 3) * 1000);
    const before = await picture(page);
    await shot(page, '5-before-restore');
    await tap(page, 'F3');
    await sleep(800);
    const restored = await picture(page);
    await shot(page, '6-restored');
    check(before.red > 20 && restored.red > 20 && restored.hud !== before.hud,
          'F3 changes the HUD to the saved level and score (' + before.red + ' -> ' + restored.red + ' red pixels)');
    // Esc: the farewell, then the end page with "play again".
    await tap(page, 'Escape');
    check(await waitFor(page, () => document.body.dataset.state === 'ended', 30000), 'Esc reaches the end page');
    await shot(page, '7-end');
    check(await page.$eval('#end', (e) => getComputedStyle(e).display !== 'none' && e.textContent.includes('play again')),
          'the end page offers "play again"');
    check((await page.evaluate(() => window.htExitStatus)) === 0, 'the game ended with status 0');
    await page.close();
    await context.close();

    // A missing data file: the start-up error's own text in the page.
    const broken = await browser.createBrowserContext();
    page = await openPage(broken, base, []);
    check(await waitFor(page, () => document.body.dataset.state === 'ready', 60000), 'ready again');
    await page.evaluate(() => FS.unlink('/data/JUNGLEA.tzb'));
    await page.click('#start');
    check(await waitFor(page, () => document.body.dataset.state === 'error', 20000), 'a missing file shows the error panel');
    const text = await page.$eval('#error', (e) => e.textContent);
    await shot(page, '8-error');
    check(text.includes('Error') && text.includes('Could not load palette from file JUNGLEA.tzb'), 'the error names the file: ' + text.trim().replace(/\s+/g, ' '));
    // The page learns how the game ended, not only that it did.
    check(await waitFor(page, () => window.htExitStatus !== undefined, 10000) &&
          (await page.evaluate(() => window.htExitStatus)) !== 0, 'the failed start ends with a non-zero status');
    await broken.close();

    // The whole game as a timedemo in the page, against the native one.
    const timed = await browser.createBrowserContext();
    page = await openPage(timed, base + '?autostart&timedemo=demos/whole-game.demo', errors);
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    check(await waitFor(page, () => document.body.dataset.state === 'ended' || document.body.dataset.state === 'error', 600000),
          'the timedemo ends');
    const line = lines.find((l) => l.startsWith('timedemo: ')) || '';
    const pattern = new RegExp('^timedemo: ' + expect[0] + ' in ([0-9.]+) s \\([0-9]+ fps\\), ' + expect[1] + '$');
    const webMatch = line.match(pattern);
    check(webMatch && (await page.evaluate(() => window.htExitStatus)) === 0,
          'the timedemo in the page keeps every checkpoint in step: ' + line);
    await timed.close();
    if (nativeGame && webMatch) {
      const out = execFileSync(nativeGame, ['--timedemo', path.join(demos, 'whole-game.demo')],
                               {cwd: dataDir, env: Object.assign({}, process.env, {SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'})}).toString();
      const nativeMatch = out.trim().match(pattern);
      if (nativeMatch) {
        const ratio = Number(webMatch[1]) / Number(nativeMatch[1]);
        report.push('timedemo: browser ' + webMatch[1] + ' s, native ' + nativeMatch[1] + ' s, ' + ratio.toFixed(2) + ' x (aim: at most 2.5 x)');
      }
    }
    check(errors.length === 0, 'no console errors' + (errors.length ? ': ' + errors.join(' | ') : ''));
  } finally {
    await browser.close();
    server.close();
  }
  for (const line of report) console.log('measured: ' + line);
  if (failures) { console.log(failures + ' check(s) failed'); process.exit(1); }
  console.log('PASS');
}

main().catch((e) => { console.error(e); process.exit(1); });
