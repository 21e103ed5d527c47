// Headless Chromium driven through the DevTools protocol: start it with a fresh profile, open
// tabs, send commands and wait for console lines and conditions.
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no Chromium on PATH (bash scripts/web.sh installs it)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Browser {
  static async launch({ width, height }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crankset-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
      '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
      `--window-size=${width},${height}`, 'about:blank',
    ];
    // The sandbox cannot start as root; everyone else keeps it.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    // A process group of its own, so that closing ends its helper processes too.
    const proc = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    let stderr = '';
    proc.stderr.on('data', (d) => { stderr += d; });
    const portFile = path.join(profile, 'DevToolsActivePort');
    for (let i = 0; !fs.existsSync(portFile) || fs.readFileSync(portFile, 'utf8').split('\n').length < 2; ++i) {
      if (i > 300 || proc.exitCode !== null) throw new Error('Chromium did not start: ' + stderr.slice(-2000));
      await sleep(100);
    }
    const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const b = new Browser(proc, profile, port);
    b.page = new Page();
    await b.page.connect(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
    return b;
  }

  constructor(proc, profile, port) {
    this.proc = proc;
    this.profile = profile;
    this.port = port;
  }

  // Another tab of the same browser (and profile).
  async newPage() {
    const t = await (await fetch(`http://127.0.0.1:${this.port}/json/new?about:blank`, { method: 'PUT' })).json();
    const page = new Page();
    page.targetId = t.id;
    await page.connect(t.webSocketDebuggerUrl);
    return page;
  }

  async closePage(page) {
    page.close();
    await fetch(`http://127.0.0.1:${this.port}/json/close/${page.targetId}`);
  }

  async close() {
    const group = (signal) => {
      try { process.kill(-this.proc.pid, signal); } catch (e) { /* already gone */ }
    };
    const exited = this.proc.exitCode !== null || this.proc.signalCode !== null;
    if (!exited) {
      group('SIGTERM');
      await Promise.race([new Promise((r) => this.proc.once('exit', r)), sleep(5000)]);
    }
    group('SIGKILL');  // whatever of the group is left
    await sleep(200);
    // Its helper processes may still be writing to the profile for a moment.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 300 });
    } catch (e) {
      console.warn(`could not remove the browser profile ${this.profile}: ${e.message}`);
    }
  }
}

// One tab: commands, console lines, waits.
class Page {
  constructor() {
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.console = [];  // every console line of the page, in order
  }

  async connect(url) {
    this.ws = new WebSocket(url, { perMessageDeflate: false, maxPayload: 512 * 1024 * 1024 });
    await new Promise((resolve, reject) => { this.ws.once('open', resolve); this.ws.once('error', reject); });
    this.ws.on('message', (data) => {
      const msg = JSON.parse(data.toString());
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
        return;
      }
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.console.push(text);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.console.push('Uncaught ' + ((d.exception && d.exception.description) || d.text));
      }
      for (const l of this.listeners) l(msg);
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // The value of a JavaScript expression in the page (promises are awaited).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits until test() gives a truthy value (polled), or fails with `what`.
  async until(what, test, timeoutMs = 30000, everyMs = 100) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(everyMs);
    }
  }

  // The first console line (from index `from` on) that matches.
  consoleLine(re, from = 0) {
    return this.console.slice(from).find((l) => re.test(l));
  }

  close() {
    try { this.ws.close(); } catch (e) { /* already gone */ }
  }
}

module.exports = { Browser, Page, sleep };
