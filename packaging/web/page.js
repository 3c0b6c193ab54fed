// page.js -- starts the game in the page: the start overlay (the click or key that lets the
// browser play sound), saves in IndexedDB, full screen, errors and the end page.
'use strict';

(function () {
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  // The per-user folder (saves, settings) lives in IndexedDB; the data set is preloaded in /data.
  const userFolder = '/home/web_user';
  const query = new URLSearchParams(location.search);
  let failed = false;

  function setState(state) { body.dataset.state = state; }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
    canvas.focus();
  }

  // The game's arguments: a 640 x 480 window that the page scales; ?timedemo=URL times a demo.
  async function gameArguments() {
    const args = ['--data', '/data', '--window=640x480'];
    const demo = query.get('timedemo');
    if (demo) {
      const response = await fetch(demo);
      if (!response.ok) throw new Error('demo ' + demo + ': ' + response.status);
      FS.writeFile('/tmp/timedemo.demo', new Uint8Array(await response.arrayBuffer()));
      args.push('--timedemo', '/tmp/timedemo.demo');
    }
    return args;
  }

  let started = false;
  async function start() {
    if (started || body.dataset.state !== 'ready') return;
    started = true;
    setState('playing');
    canvas.focus();
    const args = await gameArguments();
    window.htStarted = performance.now();
    Module.callMain(args);
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    preRun: [function () {
      // SDL draws into the canvas's 2D context: no WebGL needed for one 640 x 480 picture.
      ENV.SDL_RENDER_DRIVER = 'software';
      FS.mount(IDBFS, {}, userFolder);
      Module.addRunDependency('user-folder');
      FS.syncfs(true, function (error) {
        if (error) console.warn('saved games unavailable: ' + error);
        Module.removeRunDependency('user-folder');
      });
    }],
    onRuntimeInitialized: function () {
      setState('ready');
      document.getElementById('start-text').textContent = 'click or press a key to play';
      if (query.has('autostart')) start();
    },
    showError: function (caption, text) {
      failed = true;
      document.getElementById('error-caption').textContent = caption;
      document.getElementById('error-text').textContent = text;
      setState('error');
    },
    onExit: function (status) {
      window.htExitStatus = status;
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      setState(failed ? 'error' : 'ended');
    },
    onAbort: function (what) {
      Module.showError('Error', 'The game stopped: ' + what);
    },
  };

  document.getElementById('start').addEventListener('click', start);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  // Alt+Enter is the page's (full screen needs the key's own event); the game never sees it.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      event.stopImmediatePropagation();
      toggleFullscreen();
      return;
    }
    if (body.dataset.state === 'ready') {
      event.preventDefault();
      event.stopImmediatePropagation();
      start();
    }
  }, true);
  // A hidden tab is a lost focus: the game pauses as when another window takes it.
  document.addEventListener('visibilitychange', function () {
    window.dispatchEvent(new FocusEvent(document.hidden ? 'blur' : 'focus'));
  });
})();
