// The web build in a real browser: Debian's Chromium (headless, WebGL 2 on SwiftShader) driven by
// Playwright at a phone's size with touch. The game starts from its start-up scene with an empty
// browser store, the first target level is played by real touches (tabs, level, play, scope, fire)
// to its result screen, the page is reloaded, and the stars and gold
// are still there.
//   node web_e2e.mjs SITE_DIR OUT_DIR
// Exits 77 when no Chromium is found (CHROMIUM or chromium on PATH).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node web_e2e.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(dir, url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname));
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function expect(what, got, want) {
  const g = JSON.stringify(got), w = JSON.stringify(want);
  if (g !== w) failures.push(`${what}: ${g} != ${w}`);
  else console.log(`ok ${what}: ${g}`);
}

const executablePath = findChromium();
if (!executablePath) {
  console.log('SKIP: no Chromium (install Debian\'s chromium or set CHROMIUM)');
  process.exit(77);
}

// The game's state as its --state-out writes it, read from the page's file system.
async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun) return null;
    if (!Module.ccall('engine_write_state', 'number', ['string'], ['/tmp/state.json'])) return null;
    return JSON.parse(Module.FS.readFile('/tmp/state.json', { encoding: 'utf8' }));
  });
}

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(250);
  }
  await page.screenshot({ path: path.join(out, `timeout-${what.replace(/\W+/g, '-')}.png`) });
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last && { scene: last.scene, hud: last.hud })}`);
}

// Where the widget at `objectPath` is on the page, in CSS pixels; null when not on screen.
async function pointOf(page, objectPath) {
  return page.evaluate((p) => {
    const answer = Module.ccall('engine_object_point', 'string', ['string'], [p]);
    if (!answer) return null;
    const [fx, fy] = answer.split(' ').map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, objectPath);
}

// Real touch events through the browser's input pipeline (the DevTools protocol), as a finger
// on the glass makes them: SDL sees them as fingers, not as a mouse.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// Waits until the game has drawn `n` more frames: a software-rendered browser may take a second
// for one, and a finger must stay down over a frame for the game to see it.
async function frames(page, n) {
  const at = await page.evaluate(() => Module.farshotFrames || 0);
  await page.waitForFunction((want) => (Module.farshotFrames || 0) >= want, at + n, { timeout: 60000, polling: 50 });
}

async function tap(page, cdp, objectPath) {
  const p = await pointOf(page, objectPath);
  if (!p) throw new Error(`${objectPath} is not on screen`);
  await touch(cdp, 'touchStart', [{ ...p, id: 1 }]);
  await frames(page, 2);
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
}

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const started = Date.now();
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const userDataDir = fs.mkdtempSync(path.join(out, 'profile-'));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath, args, headless: true,
  viewport: { width: 2400, height: 1080 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
});
let status = 0;
try {
  const page = context.pages()[0] || (await context.newPage());
  const log = (globalThis.pageLog = []);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message + '\n' + e.stack));
  await page.addInitScript(() => { Error.stackTraceLimit = 40; });
  const cdp = await context.newCDPSession(page);

  // Start-up to the menu.
  const loadStart = Date.now();
  await page.goto(base + '?seed=1&args=--quality%20Low');
  let s = await waitFor(page, 'the menu', (x) => x.scene === 'Level', 180);
  const menuSeconds = (Date.now() - loadStart) / 1000;
  console.log(`menu reached in ${menuSeconds.toFixed(1)} s`);
  fs.writeFileSync(path.join(out, 'start-seconds.txt'), menuSeconds.toFixed(1) + '\n');
  await page.screenshot({ path: path.join(out, 'menu.png') });
  expect('menu: content from the page data', s.app && s.app.content, '/content');

  // Levels tab, the first level, play; the objective panel, play.
  await tap(page, cdp, '/Canvas/TabBar/TabLevels');
  await tap(page, cdp, '/Canvas/Screens/GameLevelList/Info/PlayButton');
  s = await waitFor(page, 'the objective panel', (x) => x.scene === 'Scene01' && x.hud && x.hud.panel === 'objective', 120);
  await page.screenshot({ path: path.join(out, 'objective.png') });
  await tap(page, cdp, '/GameHUD/Objective/Play');

  // Five shots: raise the scope, then press fire (the view starts on the target; the raised
  // scope sits in the seven ring). One finger at a time: the UI follows the first finger only,
  // so a second finger on the fire button while the first one aims is not seen (see docs/web.md).
  for (let k = 0; k < 5; ++k) {
    await waitFor(page, `shot ${k + 1} ready`, (x) => x.shooter && x.shooter.status === 'Wait' && x.match && x.match.shots === k, 60);
    await tap(page, cdp, '/PlayerRoot/PlayerRig/Controls/Buttons/Aim');
    await waitFor(page, `aim ${k + 1}`, (x) => x.shooter && x.shooter.status === 'Aim', 60);
    const fire = await pointOf(page, '/PlayerRoot/PlayerRig/Controls/Fire');
    if (!fire) throw new Error('the fire button is not on screen');
    await touch(cdp, 'touchStart', [{ ...fire, id: 2 }]);
    await frames(page, 2);
    await touch(cdp, 'touchEnd', []);
    await waitFor(page, `shot ${k + 1} booked`, (x) => x.match && x.match.shots === k + 1, 60);
  }
  s = await waitFor(page, 'the complete screen', (x) => x.hud && x.hud.panel === 'complete', 60);
  await page.screenshot({ path: path.join(out, 'complete.png') });
  expect('result: status', s.match.status, 'LevelComplete');
  expect('result: stars', s.match.starLevel, 3);
  expect('result: score reaches the objective', s.match.score >= 30, true);
  await tap(page, cdp, '/GameHUD/Complete/Main');
  s = await waitFor(page, 'the menu after the level', (x) => x.scene === 'Level' && x.menu && x.menu.topBar, 120);
  const goldBefore = s.menu.topBar.gold;
  expect('menu: gold paid', goldBefore !== '0', true);
  // The copy to the browser's storage runs after the frame that wrote; let it land.
  await page.waitForFunction(() => Module.farshotStoreSyncs > 0, null, { timeout: 30000 });
  await page.waitForTimeout(1000);

  // A reload starts the game anew from what the browser kept.
  await page.reload();
  // The top bar may count up to the balance over its first frames.
  s = await waitFor(page, 'the menu after the reload showing the gold',
    (x) => x.scene === 'Level' && x.menu && x.menu.topBar && x.menu.topBar.gold === goldBefore, 180);
  await page.screenshot({ path: path.join(out, 'reloaded.png') });
  expect('reload: gold shown', s.menu.topBar.gold, goldBefore);
  const db = await page.evaluate(() => Array.from(Module.FS.readFile('/store/prefs.sqlite3')));
  const file = path.join(out, 'reloaded.sqlite3');
  fs.writeFileSync(file, Buffer.from(db));
  const kept = JSON.parse(execFileSync('python3', ['-c',
    'import json,sqlite3,sys; print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))))', file]).toString());
  expect('reload: stars kept', kept['TargetLevelsStarCount:GroupID0LevelID0'], 3);
  expect('reload: gold kept', String(kept['PlayerGold']), goldBefore);
} catch (e) {
  failures.push(String(e && e.stack || e));
} finally {
  fs.writeFileSync(path.join(out, 'console.log'), (globalThis.pageLog || []).join('\n') + '\n');
  await context.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
console.log(`took ${((Date.now() - started) / 1000).toFixed(0)} s`);
if (failures.length) {
  for (const f of failures) console.error('FAIL ' + f);
  status = 1;
}
process.exit(status);
