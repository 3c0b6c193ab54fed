// node-env.js -- the test programs under node see the environment ctest gives them (the data
// folder), as a native program would. Node 20 has none of the browser objects SDL's web drivers
// open: a window and a navigator without gamepads, a document without elements, and an audio
// context that takes the sound device's output and never plays it (SDL built without threads
// for the page has no dummy audio device; Web Audio is its only one).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
  ENV.SDL_AUDIODRIVER = 'emscripten';
});
(function () {
  const ignore = function () {};
  if (typeof window === 'undefined') globalThis.window = {addEventListener: ignore, removeEventListener: ignore};
  if (typeof navigator === 'undefined') globalThis.navigator = {userAgent: 'node', getGamepads: function () { return []; }};
  if (typeof document === 'undefined')
    globalThis.document = {addEventListener: ignore, removeEventListener: ignore, getElementById: function () { return null; }};
  if (typeof AudioContext === 'undefined') {
    globalThis.AudioContext = function () {
      this.sampleRate = 44100;
      this.state = 'running';
      this.currentTime = 0;
      this.destination = {};
    };
    AudioContext.prototype.createScriptProcessor = function () { return {connect: ignore, disconnect: ignore}; };
    AudioContext.prototype.resume = ignore;
    AudioContext.prototype.suspend = ignore;
    AudioContext.prototype.close = ignore;
  }
})();
