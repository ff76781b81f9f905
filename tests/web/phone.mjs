// The page of the web build in Debian's chromium, emulated as a phone held upright, with the
// game's console timeline collected and a finger on its touch screen.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const { serve } = require('../../scripts/web/serve');

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const PHONE = { width: 390, height: 844, scale: 2 };
// The game's portrait frame, which the page fits between bars.
const FRAME = { width: 1080, height: 1920 };

// `serviceWorkers: 'block'` keeps the page from the offline copy, so what a test changes in
// the served files (through page.route) is what the page gets.
export async function openPhone({ folder = path.join(root, 'build', 'web'), serviceWorkers } = {}) {
  const server = await serve(folder, 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // WebGL2 in software: there is no GPU on a build machine.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: serviceWorkers || 'allow',
  });
  const page = await context.newPage();
  const phone = new Phone(server, browser, context, page);
  await phone.start();
  return phone;
}

class Phone {
  constructor(server, browser, context, page) {
    this.server = server;
    this.browser = browser;
    this.context = context;
    this.page = page;
    this.url = `http://127.0.0.1:${server.address().port}/`;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => this.hear(message.type(), message.text()));
    page.on('pageerror', (error) => this.hear('error', `page error: ${error.message}`));
  }

  async start() {
    this.cdp = await this.context.newCDPSession(this.page);
  }

  hear(type, text) {
    if (type === 'error' && !/^\d+\.\d{3} /.test(text)) this.errors.push(text);
    this.lines.push(text);
    for (const waiter of this.waiters.slice()) waiter();
  }

  // The first console line from index `from` on that matches, as { index, line, time }, where
  // time is the game time it is stamped with; rejects after `timeout` ms of real time.
  waitForLine(pattern, { from = 0, timeout = 60000 } = {}) {
    return new Promise((resolve, reject) => {
      const check = () => {
        for (let i = from; i < this.lines.length; ++i) {
          if (pattern.test(this.lines[i])) {
            finish();
            resolve({ index: i, line: this.lines[i], time: parseFloat(this.lines[i]) });
            return true;
          }
        }
        return false;
      };
      const finish = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((waiter) => waiter !== check);
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`no console line matching ${pattern} within ${timeout} ms; the last ones:\n` +
          this.lines.slice(-15).join('\n')));
      }, timeout);
      if (!check()) this.waiters.push(check);
    });
  }

  async load(url = this.url) {
    const from = this.lines.length;
    await this.page.goto(url);
    return this.waitForLine(/ scene 1 loaded$/, { from });
  }

  async reload() {
    const from = this.lines.length;
    await this.page.reload();
    return this.waitForLine(/ scene 1 loaded$/, { from });
  }

  // Page coordinates (CSS pixels) of a point of the game's frame, given from its bottom-left.
  toPage(x, y) {
    const scale = Math.min(PHONE.width / FRAME.width, PHONE.height / FRAME.height);
    const left = (PHONE.width - FRAME.width * scale) / 2;
    const top = (PHONE.height - FRAME.height * scale) / 2;
    return { x: left + x * scale, y: top + (FRAME.height - y) * scale };
  }

  async press(x, y) {
    const point = this.toPage(x, y);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  async release() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async tap(x, y) {
    await this.press(x, y);
    await this.release();
  }

  screenshot(file) {
    return this.page.screenshot({ path: file });
  }

  async close() {
    await this.browser.close();
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }
}
