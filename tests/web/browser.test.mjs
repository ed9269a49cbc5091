// The web build (build/web) played in headless Chromium through playwright-core, with SwiftShader
// as the software WebGL; and the same holdout.js running `holdout sim` under node against the
// native build. Prints the page's figures as `name: value` lines.
//
//   node --test-reporter=tap tests/web/browser.test.mjs
//
// HOLDOUT_CHROMIUM names the browser when it is not `chromium` on PATH; HOLDOUT_WEB and
// HOLDOUT_NATIVE the page's folder and the native program when not build/web and
// build/default/app/holdout.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.HOLDOUT_WEB || join(root, 'build/web'));
const nativeProgram = resolve(process.env.HOLDOUT_NATIVE || join(root, 'build/default/app/holdout'));
const run = promisify(execFile);

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

function figure(name, value) {
  console.log(`${name}: ${value}`);
}

// --- the page and the game in it -------------------------------------------------------------

let server, address, browser;

before(async () => {
  const executablePath = process.env.HOLDOUT_CHROMIUM || findOnPath('chromium');
  assert.ok(executablePath, 'chromium is not on PATH (Debian package chromium; or set HOLDOUT_CHROMIUM)');
  server = await serve(site, 0);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath,
    args: [
      '--use-angle=swiftshader', // software WebGL that keeps its context
      '--enable-unsafe-swiftshader',
      // The machine's network is closed: no calls home, no updates, no sync.
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
    ],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page with the game, its console watched. `options` are Playwright's for the browser context.
async function openGame(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  await page.goto(address);
  await waitForFrames(page, 1, 30000);
  return { context, page, problems };
}

async function waitForFrames(page, count, timeout = 15000) {
  await page.waitForFunction((n) => (window.Module?.framesPresented || 0) >= n, count, { timeout });
}

// Frames from now on, not counting the one under way.
async function framesLater(page, count) {
  const now = await page.evaluate(() => Module.framesPresented);
  await waitForFrames(page, now + count);
}

const state = (page) => page.evaluate(() => Module.holdoutState());

function object(snapshot, path) {
  return snapshot.objects.find((o) => o.path === path || o.path.endsWith('/' + path));
}

function fields(o, type) {
  return o?.components.find((c) => c.type === type)?.fields;
}

// Until an object is on screen (a window has opened).
async function waitForObject(page, path, timeout = 15000) {
  await page.waitForFunction(
    (p) => Module.holdoutState().objects.some((o) => (o.path === p || o.path.endsWith('/' + p)) && o.activeInHierarchy),
    path, { timeout, polling: 100 });
  await framesLater(page, 2);
}

async function waitForScene(page, name, timeout = 15000) {
  await page.waitForFunction((n) => Module.holdoutState()?.scene.name === n, name, { timeout, polling: 100 });
}

// Where an interface element is on the page: its position is in the canvas's pixels from the
// bottom left.
async function pagePoint(page, path) {
  const o = object(await state(page), path);
  assert.ok(o?.activeInHierarchy, `${path} is not on screen`);
  return page.evaluate(([x, y]) => {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return {
      x: box.left + (x * box.width) / canvas.width,
      y: box.top + ((canvas.height - y) * box.height) / canvas.height,
    };
  }, o.position);
}

async function click(page, path) {
  const at = await pagePoint(page, path);
  await page.mouse.click(at.x, at.y); // down and up between two frames: the press is latched
}

async function screenshot(page) {
  return decodePng(await page.screenshot());
}

function near([r, g, b], [er, eg, eb], tolerance = 28) {
  return Math.abs(r - er) <= tolerance && Math.abs(g - eg) <= tolerance && Math.abs(b - eb) <= tolerance;
}

// The menu at 1280x720, as the desktop build draws it: the night sky, the green PLAY button,
// the yellow "1" of the player tabs, the moon, the grass.
const MENU_COLOURS = [
  { what: 'sky above the title', x: 100, y: 40, rgb: [14, 25, 44] },
  { what: 'PLAY button', x: 520, y: 320, rgb: [66, 172, 55] },
  { what: 'player tab 1', x: 450, y: 480, rgb: [206, 195, 3] },
  { what: 'moon', x: 1040, y: 190, rgb: [235, 215, 153] },
  { what: 'grass', x: 640, y: 700, rgb: [23, 32, 18] },
];

function checkMenuPicture(picture) {
  for (const { what, x, y, rgb } of MENU_COLOURS)
    assert.ok(near(picture.at(x, y), rgb), `${what} at (${x}, ${y}) is ${picture.at(x, y)}, expected about ${rgb}`);
}

async function startLevel1(page) {
  await click(page, 'Canvas/PlayBt');
  await waitForScene(page, 'Levels_level');
  await framesLater(page, 2);
  await click(page, 'Canvas/PlayBt');
  await waitForScene(page, 'Game_level1');
}

const hero1 = async (page) => object(await state(page), 'Hero1Obj').position;

describe('the web page', () => {
  test('loads without a console error and draws the menu', async () => {
    const started = Date.now();
    const { context, page, problems } = await openGame();
    const firstFrame = await page.evaluate(() => performance.getEntriesByName('holdout-first-frame')[0].startTime);
    figure('web.first_frame_ms', Math.round(firstFrame));
    assert.ok(Date.now() - started < 30000);
    await framesLater(page, 5);
    const snapshot = await state(page);
    assert.equal(snapshot.scene.name, 'Main_level');
    const general = fields(object(snapshot, 'GeneralObj'), 'GeneralScr');
    assert.equal(general.IsWeb, true, 'the platform is reported as Web');
    assert.equal(object(snapshot, 'Canvas/ExitBt').activeInHierarchy, false, 'a page has no exit button');
    assert.equal(await page.locator('#loading').isVisible(), false, 'the loading screen is gone');
    checkMenuPicture(await screenshot(page));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('plays level 1 by mouse and keyboard: PLAY, level 1, hero 1 walks, Escape pauses', async () => {
    const { context, page, problems } = await openGame();
    await startLevel1(page);
    await framesLater(page, 30);
    const before = await hero1(page);
    await page.keyboard.down('KeyD');
    await framesLater(page, 30);
    await page.keyboard.up('KeyD');
    const walked = await hero1(page);
    assert.ok(walked[0] > before[0] + 20, `hero 1 walked right: x ${before[0]} -> ${walked[0]}`);
    // A tap shorter than a frame still counts.
    await page.keyboard.press('Escape');
    await framesLater(page, 3);
    assert.ok(object(await state(page), 'WindowPauseObj(Clone)'), 'the pause window is open');
    assert.equal(fields(object(await state(page), 'GeneralObj'), 'GeneralScr').isPaused, true);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('runs level 1 with its first waves at the display rate under software WebGL', async () => {
    const { context, page, problems } = await openGame();
    await startLevel1(page);
    // From the first zombies on.
    await page.waitForFunction(() => Module.holdoutState().objects.some((o) => o.tag === 'Zombies'), null, {
      timeout: 30000,
      polling: 250,
    });
    const seconds = 6;
    const [frames, elapsed] = await page.evaluate(async (s) => {
      const f0 = Module.framesPresented, t0 = performance.now();
      await new Promise((done) => setTimeout(done, s * 1000));
      return [Module.framesPresented - f0, (performance.now() - t0) / 1000];
    }, seconds);
    const zombies = (await state(page)).objects.filter((o) => o.tag === 'Zombies' && o.activeInHierarchy).length;
    figure('web.fps_level1', (frames / elapsed).toFixed(1));
    assert.ok(zombies > 0, 'zombies were out while the frames were counted');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('follows the page size with the picture kept at 16:9, and goes full screen with F11', async () => {
    const { context, page, problems } = await openGame();
    await page.setViewportSize({ width: 900, height: 900 });
    await framesLater(page, 3);
    const canvas = await page.evaluate(() => {
      const c = Module.canvas, box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, boxWidth: box.width, boxHeight: box.height, top: box.top };
    });
    assert.equal(canvas.boxWidth, 900);
    assert.ok(Math.abs(canvas.boxHeight - 506.25) < 1, `the picture is 16:9: ${canvas.boxWidth}x${canvas.boxHeight}`);
    assert.ok(Math.abs(canvas.top - (900 - canvas.boxHeight) / 2) < 1, 'in the middle of the page');
    assert.deepEqual([canvas.width, canvas.height], [900, 506], 'the drawing buffer follows');
    // Clicks land where the interface is drawn at that size too.
    await click(page, 'Canvas/PlayBt');
    await waitForScene(page, 'Levels_level');
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', null, { timeout: 5000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('takes taps of several fingers', async () => {
    const { context, page, problems } = await openGame({ hasTouch: true });
    const play = await pagePoint(page, 'Canvas/PlayBt');
    await page.evaluate(() => {
      const canvas = Module.canvas;
      window.finger = (id, x, y) => new Touch({ identifier: id, target: canvas, clientX: x, clientY: y });
      window.touch = (type, changed, down) =>
        canvas.dispatchEvent(new TouchEvent(type, { changedTouches: changed, touches: down, targetTouches: down, bubbles: true, cancelable: true }));
    });
    // One finger rests on the ground while a second taps PLAY, down and up between two frames.
    await page.evaluate(() => {
      window.resting = finger(1, 100, 600);
      touch('touchstart', [resting], [resting]);
    });
    await framesLater(page, 2);
    await page.evaluate(([x, y]) => {
      const tap = finger(2, x, y);
      touch('touchstart', [tap], [resting, tap]);
      touch('touchend', [tap], [resting]);
    }, [play.x, play.y]);
    await waitForScene(page, 'Levels_level');
    await page.evaluate(() => touch('touchend', [resting], []));
    await framesLater(page, 2);
    assert.equal(object(await state(page), 'Canvas/VideoAdsBt').activeInHierarchy, true, 'a page offers the rewarded video');
    // A finger alone, through the browser's own touch input.
    await framesLater(page, 2);
    const back = await pagePoint(page, 'Canvas/BackBt');
    await page.touchscreen.tap(back.x, back.y);
    await waitForScene(page, 'Main_level');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('on a phone shows the level\'s sticks, and a finger on the left stick walks hero 1', async () => {
    const { context, page, problems } = await openGame({ hasTouch: true, isMobile: true });
    assert.equal(fields(object(await state(page), 'GeneralObj'), 'GeneralScr').IsMobileVal, true, 'a phone is played by touch');
    const tap = async (path) => {
      const at = await pagePoint(page, path);
      await page.touchscreen.tap(at.x, at.y);
    };
    await tap('Canvas/PlayBt');
    await waitForScene(page, 'Levels_level');
    await framesLater(page, 2);
    await tap('Canvas/PlayBt');
    await waitForScene(page, 'Game_level1');
    await framesLater(page, 30);
    const snapshot = await state(page);
    assert.equal(object(snapshot, 'Canvas/Joystick1/Stick').activeInHierarchy, true, 'the stick is shown');
    assert.equal(object(snapshot, 'Canvas/Joystick1/Keyboard').activeInHierarchy, false, 'no key hints instead');
    const before = await hero1(page);
    // A finger goes down on the stick and moves right, held there for half a second.
    const stick = await pagePoint(page, 'Canvas/Joystick1/Stick');
    await page.evaluate(([x, y]) => {
      const canvas = Module.canvas;
      const finger = (px) => new Touch({ identifier: 7, target: canvas, clientX: px, clientY: y });
      const send = (type, t, down) =>
        canvas.dispatchEvent(new TouchEvent(type, { changedTouches: [t], touches: down, targetTouches: down, bubbles: true, cancelable: true }));
      window.stickFinger = { finger, send, x };
      send('touchstart', finger(x), [finger(x)]);
    }, [stick.x, stick.y]);
    await framesLater(page, 2);
    await page.evaluate(() => {
      const { finger, send, x } = window.stickFinger;
      send('touchmove', finger(x + 60), [finger(x + 60)]);
    });
    await framesLater(page, 30);
    await page.evaluate(() => {
      const { finger, send, x } = window.stickFinger;
      send('touchend', finger(x + 60), []);
    });
    const walked = await hero1(page);
    assert.ok(walked[0] > before[0] + 20, `hero 1 walked right with the stick: x ${before[0]} -> ${walked[0]}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('takes a gamepad in the standard layout', async () => {
    const { context, page, problems } = await openGame();
    await page.evaluate(() => {
      const button = () => ({ pressed: false, touched: false, value: 0 });
      window.testPad = {
        id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
        axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button),
      };
      navigator.getGamepads = () => [window.testPad];
    });
    await startLevel1(page);
    await framesLater(page, 30);
    const before = await hero1(page);
    await page.evaluate(() => { window.testPad.axes[0] = 1; window.testPad.timestamp++; });
    await framesLater(page, 30);
    const walked = await hero1(page);
    assert.ok(walked[0] > before[0] + 20, `hero 1 walked right with the left stick: x ${before[0]} -> ${walked[0]}`);
    await page.evaluate(() => { window.testPad.axes[0] = 0; window.testPad.buttons[9].pressed = true; });
    await framesLater(page, 3);
    assert.ok(object(await state(page), 'WindowPauseObj(Clone)'), 'Start opens the pause window');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('draws the picture again when the browser gives back a lost WebGL context', async () => {
    const { context, page, problems } = await openGame();
    await framesLater(page, 5);
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForFunction(() => Module.canvas.getContext('webgl').isContextLost());
    await framesLater(page, 3);
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => !Module.canvas.getContext('webgl').isContextLost());
    await framesLater(page, 5);
    checkMenuPicture(await screenshot(page));
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('says on the page that the game stopped when a frame fails, and runs no frame after', async () => {
    const failures = [
      {
        what: 'a C++ exception thrown inside the game\'s frame',
        fail: () => Module.holdoutFailNextFrame('a failure for the test'),
        status: 'The game stopped: a failure for the test. Reload the page to start again.',
        reported: ['console: The game stopped: a failure for the test'],
      },
      {
        what: 'a browser call failing inside the frame',
        fail: () => { navigator.getGamepads = () => { throw new Error('no gamepads for the test'); }; },
        status: 'The game stopped: Uncaught Error: no gamepads for the test. Reload the page to start again.',
        reported: ['page: no gamepads for the test'],
      },
    ];
    for (const { what, fail, status, reported } of failures) {
      const { context, page, problems } = await openGame();
      await framesLater(page, 3);
      await page.evaluate(fail);
      await page.waitForFunction(() => !document.getElementById('loading').hidden, null, { timeout: 5000 });
      assert.equal(await page.locator('#status').textContent(), status, what);
      assert.deepEqual(problems, reported, what);
      const frames = await page.evaluate(() => Module.framesPresented);
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => Module.framesPresented), frames, `${what}: no frame runs after it`);
      await context.close();
    }
  });

  test('keeps the stored progress in the browser: a purchase with diamonds survives a reload', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    // Progress an earlier visit left in the browser's storage, as the page keeps it (the web
    // toolchain's IndexedDB file system: one database per mounted folder).
    await page.goto(address + 'nothing-here');
    await page.evaluate(async (text) => {
      const db = await new Promise((done, failed) => {
        const request = indexedDB.open('/userdata', 21);
        request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        request.onsuccess = () => done(request.result);
        request.onerror = () => failed(request.error);
      });
      const files = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const now = new Date();
      files.put({ timestamp: now, mode: 0o40755 }, '/userdata/holdout');
      files.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(text) }, '/userdata/holdout/settings.json');
      await new Promise((done) => (files.transaction.oncomplete = done));
    }, JSON.stringify({ Almazes: 120, CountRuns: 3 }));
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
    page.on('console', (message) => message.type() === 'error' && problems.push(`console: ${message.text()}`));
    await page.goto(address);
    await waitForFrames(page, 3, 30000);
    const first = await state(page);
    assert.equal(fields(object(first, 'GeneralObj'), 'GeneralScr').Almazes, 120, 'the stored diamonds');
    assert.equal(object(first, 'Canvas/RateUsWindow').activeInHierarchy, false, 'no rate-us window on the third run in a page');
    // A spell bought for 50 diamonds on the level list: the purchase is saved, and the save reaches
    // the browser's storage at once.
    await click(page, 'Canvas/PlayBt');
    await waitForScene(page, 'Levels_level');
    await framesLater(page, 2);
    await click(page, 'Canvas/SpellsBt');
    await waitForObject(page, 'Spell2Bt');
    await click(page, 'Spell2Bt');
    await framesLater(page, 3);
    const writtenBefore = await page.evaluate(() => Module.holdoutUserData.written);
    await click(page, 'OkSpellBt');
    await page.waitForFunction(() => Module.holdoutState().store.Almazes === 70, null, { timeout: 10000, polling: 100 });
    await page.waitForFunction((n) => Module.holdoutUserData.written > n && Module.holdoutUserData.settled(), writtenBefore, {
      timeout: 10000,
    });
    await page.reload();
    await waitForFrames(page, 3, 30000);
    const again = await state(page);
    assert.equal(fields(object(again, 'GeneralObj'), 'GeneralScr').Almazes, 70, 'the diamonds paid stay paid');
    assert.equal(again.store.SpellsArray.split('|')[2], '1', `the spell stays bought: ${again.store.SpellsArray}`);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('figures: the download', () => {
    let total = 0, gzip = 0;
    for (const file of ['holdout.wasm', 'holdout.js', 'holdout.data']) {
      const bytes = readFileSync(join(site, file));
      const zipped = gzipSync(bytes, { level: 9 }).length;
      figure(`web.${file.replace('holdout.', '')}_kb`, Math.round(bytes.length / 1024));
      figure(`web.${file.replace('holdout.', '')}_gzip_kb`, Math.round(zipped / 1024));
      total += bytes.length;
      gzip += zipped;
    }
    figure('web.total_kb', Math.round(total / 1024));
    figure('web.total_gzip_kb', Math.round(gzip / 1024));
    assert.ok(statSync(join(site, 'index.html')).size > 0);
  });
});

// --- `holdout sim` under node --------------------------------------------------------------------

describe('holdout sim under node', () => {
  test('gives the native build\'s wave lines for level 1 played by the autopilot', async () => {
    const args = ['sim', '--scene', 'Game_level1', '--autopilot', '--waves', '--seconds', '900', '--seed', '7'];
    const scratch = mkdtempSync(join(tmpdir(), 'holdout-sim-'));
    // The native run gets a store of its own, as the page's is in memory.
    const env = { ...process.env, XDG_DATA_HOME: scratch, LANG: 'C.UTF-8', LC_ALL: '', LC_MESSAGES: '' };
    try {
      const [web, native] = await Promise.all([
        run(process.execPath, [join(site, 'holdout.js'), ...args], { env, maxBuffer: 1 << 24 }),
        run(nativeProgram, args, { env, maxBuffer: 1 << 24 }),
      ]);
      const waveLines = (text) => text.split('\n').filter((l) => /^(wave |result:)/.test(l));
      const expected = waveLines(native.stdout);
      assert.ok(expected.length >= 2, `the native run printed its waves:\n${native.stdout}`);
      assert.deepEqual(waveLines(web.stdout), expected);
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  });
});
