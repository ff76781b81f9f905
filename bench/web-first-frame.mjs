// Time from navigation to the first frame of level 1 of the page (build/web/?level=1), against
// the same for a bare WebGL2 page from the same server, in Debian's chromium as a phone; each
// a first visit (fresh browser context, nothing cached), the median of a few. Prints the ratio
// and both times: node bench/web-first-frame.mjs [RUNS]
import { createRequire } from 'node:module';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = require(path.join(root, 'scripts', 'web', 'serve'));

const runs = Number(process.argv[2] || 5);
const folder = path.join(root, 'build', 'web');
copyFileSync(path.join(root, 'bench', 'web-floor.html'), path.join(folder, 'floor.html'));

// The frame is drawn in the animation frame after the line that announces it; the one after
// that is when it has been handed to the screen.
const MARK = `
  const log = console.log.bind(console);
  console.log = (...args) => {
    log(...args);
    const text = args.join(' ');
    if (/ scene 1 loaded$/.test(text) || text === 'floor frame') {
      requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrame = performance.now(); }));
    }
  };`;

async function firstFrame(browser, url) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    serviceWorkers: 'block',
  });
  await context.addInitScript(MARK);
  const page = await context.newPage();
  await page.goto(url);
  const handle = await page.waitForFunction(() => window.firstFrame, null, { timeout: 120000 });
  const time = await handle.jsonValue();
  await context.close();
  return time;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const game = [];
const floor = [];
for (let run = 0; run < runs; ++run) {
  floor.push(await firstFrame(browser, `${base}floor.html`));
  game.push(await firstFrame(browser, `${base}?level=1`));
}
await browser.close();
server.closeAllConnections();
server.close();
console.log(`${(median(game) / median(floor)).toFixed(2)} ${median(game).toFixed(0)} ${median(floor).toFixed(0)}`);
