// The page around the game: the canvas, the loading bar, the player's pointer and keys, the data
// folder kept in the browser's storage, and what the runtime asks of the page (Module.sudrovan,
// called from runtime/platform/browser). A script named in the address (?script=...) plays the
// game headless instead (harness.js).
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const playingScript = params.has('script');
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const bar = document.querySelector('#bar div');
  const message = document.getElementById('message');
  const dataDir = '/data';

  const say = (text) => { message.textContent = text; };
  const showProgress = (fraction) => { bar.style.width = `${Math.round(fraction * 100)}%`; };

  // --- the canvas: the whole viewport, at the device's pixels
  let size = null;
  const measure = () => {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, canvas.clientWidth), height = Math.max(1, canvas.clientHeight);
    size = { width, height, pixelWidth: Math.round(width * ratio),
             pixelHeight: Math.round(height * ratio) };
  };
  window.addEventListener('resize', () => { size = null; });
  window.addEventListener('orientationchange', () => { size = null; });
  let context = null;

  // --- storage: the data folder in IndexedDB, written through after every change
  let storageReady = false, syncing = false, syncAgain = false, lastSignature = '';
  const signature = (FS) => {
    let text = '';
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = `${dir}/${name}`;
        const st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else text += `${path}:${st.size}:${+st.mtime};`;
      }
    };
    walk(dataDir);
    return text;
  };
  const sync = () => {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('storage: cannot write the data folder through:', error);
      if (syncAgain) { syncAgain = false; sync(); }
    });
  };

  // --- the web client's transfers (runtime/platform/browser/BrowserWebClient.cpp)
  const utf8 = new TextEncoder();
  const answer = (id, status, http, bytes, error) => {
    const body = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, body);
    const text = utf8.encode(`${error || ''}\0`);
    const reason = Module._malloc(text.length);
    Module.HEAPU8.set(text, reason);
    Module._sudrovan_web_done(id, status, http, body, bytes.length, reason);
    Module._free(body);
    Module._free(reason);
  };
  const none = new Uint8Array(0);
  const isWeb = (url) => /^https?:$/i.test(new URL(url, location.href).protocol);
  // A script plays on the virtual clock without ever giving the browser its turn: its requests
  // are answered at once (the browser has no time-out for those).
  const fetchNow = (id, url, maxBytes) => {
    const request = new XMLHttpRequest();
    try {
      request.open('GET', url, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
    } catch (e) {
      answer(id, 1, 0, none, `offline (${e.message || e})`);
      return;
    }
    if (!isWeb(request.responseURL || url)) {
      answer(id, 2, request.status, none, 'redirected to an address that is not http or https');
      return;
    }
    if (request.status < 200 || request.status >= 300) {
      answer(id, 1, request.status, none, request.status ? `HTTP status ${request.status}` : 'offline');
      return;
    }
    const text = request.responseText;
    if (text.length > maxBytes) {
      answer(id, 1, request.status, none, `answer larger than ${maxBytes} bytes`);
      return;
    }
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    answer(id, 0, request.status, bytes, '');
  };
  const fetchLater = async (id, url, timeoutMs, maxBytes) => {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    let http = 0;
    try {
      const response = await fetch(url, { signal: abort.signal, redirect: 'follow',
                                          credentials: 'omit', cache: 'no-store' });
      http = response.status;
      if (!isWeb(response.url || url))
        return answer(id, 2, http, none, 'redirected to an address that is not http or https');
      if (!response.ok) return answer(id, 1, http, none, `HTTP status ${http}`);
      const declared = Number(response.headers.get('content-length'));
      if (declared > maxBytes) return answer(id, 1, http, none, `answer larger than ${maxBytes} bytes`);
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        length += value.length;
        if (length > maxBytes) {
          abort.abort();
          return answer(id, 1, http, none, `answer larger than ${maxBytes} bytes`);
        }
        parts.push(value);
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const p of parts) { bytes.set(p, at); at += p.length; }
      answer(id, 0, http, bytes, '');
    } catch (e) {
      // No network, a refused connection or a cross-origin answer without permission: offline.
      const why = abort.signal.aborted ? `timed out after ${timeoutMs} ms` : `offline (${e.message || e})`;
      answer(id, 1, http, none, why);
    } finally {
      clearTimeout(timer);
    }
  };

  const sudrovan = {
    canvas,
    canvasSize() {
      if (!size) measure();
      return size;
    },
    // Puts rectangles onto the canvas; their pixels lie one after the other at rgba in the
    // program's memory, already as the canvas takes them (R, G, B, A bytes). True when the canvas
    // had to be made another size first.
    present(memory, rgba, width, height, rects) {
      let resized = false;
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        resized = true;
        context = null;
      }
      if (!context) context = canvas.getContext('2d', { alpha: false, desynchronized: true });
      let at = rgba;
      for (let r = 0; r < rects.length; r += 4) {
        const x = rects[r], y = rects[r + 1], w = rects[r + 2], h = rects[r + 3];
        if (w <= 0 || h <= 0) continue;
        const bytes = w * h * 4;
        context.putImageData(new ImageData(new Uint8ClampedArray(memory, at, bytes), w, h), x, y);
        at += bytes;
      }
      if (!cover.classList.contains('hidden')) {
        cover.classList.add('hidden');
        window.sudrovanFirstPicture = performance.now();
      }
      return resized;
    },
    setCursor(visible, hand) {
      const cursor = visible ? (hand ? 'pointer' : 'default') : 'none';
      if (canvas.style.cursor !== cursor) canvas.style.cursor = cursor;
    },
    openInNewTab(url) {
      const tab = window.open(url, '_blank');
      if (!tab) return false;
      try { tab.opener = null; } catch (e) { /* another origin already */ }
      return true;
    },
    offerImage(name, bytes) {
      const blob = new Blob([bytes], { type: 'image/jpeg' });
      const download = () => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      };
      const file = new File([blob], name, { type: 'image/jpeg' });
      if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: 'Sudrovan' }).catch((e) => {
          if (e && e.name !== 'AbortError') download();
        });
      } else {
        download();
      }
      return true;
    },
    persistData() {
      if (!storageReady || !written) return;
      written = false;
      const now = signature(Module.FS);
      if (now === lastSignature) return;
      lastSignature = now;
      sync();
    },
    fetch(id, url, timeoutMs, maxBytes) {
      if (playingScript) fetchNow(id, url, maxBytes);
      else fetchLater(id, url, timeoutMs, maxBytes);
    },
    left() {
      cover.classList.remove('hidden');
      bar.parentElement.classList.add('hidden');
      say('Bye! Tap to play again.');
      cover.addEventListener('click', () => location.reload(), { once: true });
    },
  };

  // --- input: mouse, touch and pen as the one pointer; a second finger is ignored
  let active = null;  // the pointer the game follows
  let firstTouch = true;
  const at = (e) => {
    const r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  const send = (kind, e) => { const [x, y] = at(e); Module._sudrovan_pointer(kind, x, y); };
  const wakeSound = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  };
  const started = () => typeof Module._sudrovan_pointer === 'function' && sudrovan.running;
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    wakeSound();
    if (firstTouch && e.pointerType !== 'mouse') {
      firstTouch = false;
      const root = document.documentElement;
      if (document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen)
        root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
    if (!started() || active !== null) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    active = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already gone */ }
    send(1, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!started()) return;
    if (active === null ? e.pointerType !== 'mouse' : e.pointerId !== active) return;
    send(0, e);
  });
  const release = (e) => {
    if (!started() || e.pointerId !== active) return;
    active = null;
    send(2, e);
  };
  // Outside links open from within the release itself (the game handles input as it comes), so
  // the browser counts them as the player's own.
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());

  // --- keys, the browser's back and the tab's visibility
  const back = () => started() && Module._sudrovan_key(0) === 1;
  window.addEventListener('keydown', (e) => {
    wakeSound();
    if (!started()) return;
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
      e.preventDefault();
      back();
    } else if (e.key === 'ContextMenu') {
      e.preventDefault();
      Module._sudrovan_key(1);
    }
  });
  const keepBackForTheGame = () => history.pushState({ sudrovan: true }, '');
  window.addEventListener('popstate', () => {
    if (!started()) return;
    // The game takes the back key (a dialog, a screen before): the page stays.
    if (back()) keepBackForTheGame();
    else history.back();
  });
  document.addEventListener('visibilitychange', () => {
    if (started()) Module._sudrovan_visible(document.hidden ? 0 : 1);
  });

  // --- one tab at a time owns the store: a Web Lock held for the tab's life, or (on pages that
  // are not secure, where there are no locks) a lease asked for over a BroadcastChannel
  const busy = 'Sudrovan is already open in another tab. Close it there to play here.';
  const leaseOverChannel = (start) => {
    if (!window.BroadcastChannel) { start(); return; }
    const channel = new BroadcastChannel('sudrovan-store');
    let mine = false, taken = false;
    channel.onmessage = (e) => {
      if (e.data === 'who' && mine) channel.postMessage('mine');
      else if (e.data === 'mine' && !mine) taken = true;
    };
    channel.postMessage('who');
    setTimeout(() => {
      if (taken) { say(busy); return; }
      mine = true;
      start();
    }, 400);
  };
  const ownStore = (start) => {
    if (!navigator.locks) { leaseOverChannel(start); return; }
    navigator.locks.request('sudrovan-store', { ifAvailable: true }, (lock) => {
      if (lock) { start(); return new Promise(() => {}); }
      say(busy);
      navigator.locks.request('sudrovan-store', () => {
        say('');
        start();
        return new Promise(() => {});  // held until this tab closes
      });
      return undefined;
    });
  };

  // The folder is walked for changes only after something was written anywhere: at rest nothing is,
  // and the walk would cost every frame. Every change of a file's content, size, time or place
  // goes through one of these.
  let written = true;
  const watchWrites = (FS) => {
    for (const name of ['write', 'mknod', 'mkdir', 'symlink', 'rename', 'unlink', 'rmdir',
                        'truncate', 'ftruncate', 'utime', 'msync']) {
      const original = FS[name];
      if (typeof original !== 'function') continue;
      FS[name] = function (...args) {
        written = true;
        return original.apply(this, args);
      };
    }
  };

  const mountStorage = (done) => {
    const FS = Module.FS;
    watchWrites(FS);
    FS.mkdir(dataDir);
    FS.mount(FS.filesystems.IDBFS, {}, dataDir);
    FS.syncfs(true, (error) => {
      if (error) console.error('storage: cannot read the data folder back:', error);
      storageReady = true;
      lastSignature = signature(FS);
      done();
    });
  };

  // The store's owner is settled and the sound set up while the program still downloads: both
  // take the browser a while, which would otherwise come before the first picture.
  const storeOwned = playingScript ? null : new Promise((resolve) => ownStore(resolve));

  const play = () => {
    storeOwned.then(() => mountStorage(() => {
      sudrovan.running = true;
      keepBackForTheGame();
      const args = ['--data-dir', dataDir];
      // The address of the privacy page, as the program's --privacy-url (a local copy, say).
      if (params.has('privacy-url')) args.push('--privacy-url', params.get('privacy-url'));
      Module.callMain(args);
    }));
  };

  const lines = (prefix) => (text) => (prefix ? console.error(text) : console.log(text));
  window.Module = {
    canvas,
    sudrovan,
    print: lines(false),
    printErr: lines(true),
    preRun: [() => { Module.ENV.FONTCONFIG_FILE = '/etc/fonts/fonts.conf'; }],
    // Both programs carry the same files: one copy of them is served.
    locateFile: (file, prefix) => prefix + (file === 'sudrovan-simd.data' ? 'sudrovan.data' : file),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) showProgress(Number(m[1]) / Math.max(1, Number(m[2])));
    },
    onRuntimeInitialized() {
      showProgress(1);
      if (playingScript) window.sudrovanHarness.play(Module, params);
      else play();
    },
    onAbort(what) { say(`Sudrovan stopped: ${what}`); },
  };

  if (!playingScript) {
    const Audio = window.AudioContext || window.webkitAudioContext;
    // SDL's audio takes the context it finds here (suspended until the first touch).
    if (Audio) {
      try { Module.SDL2 = { audioContext: new Audio() }; } catch (e) { /* SDL tries again */ }
    }
  }

  if (!playingScript && 'serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline play unavailable:', e));
    });
  }
})();
