// The browser backend of the sound: Web Audio. Each frame's samples become a short buffer
// scheduled right after the last one. Browsers start an AudioContext only from a user gesture,
// so the context is made on the first tap, click or key (making one costs some browsers a few
// hundred ms, which the first frame need not wait for); until then the frames' samples are let
// go (a page heard only after the player touches it).
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "render/audio_device.h"

namespace render {

namespace {

EM_JS(int, WebAudioOpen, (int sampleRate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  // `samples` and `peak` count what was handed to the browser, for the page's tests.
  var audio = { context: null, next: 0, rate: sampleRate, samples: 0, peak: 0 };
  Module.spireholdAudio = audio;
  var resume = function() {
    if (!audio.context) audio.context = new Context();
    if (audio.context.state !== 'running') audio.context.resume().catch(function() {});
  };
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(kind) {
    window.addEventListener(kind, resume, { capture: true, passive: true });
  });
  return 1;
});

// The schedule runs 50 ms behind the frame, enough to cover a frame's jitter; when it falls
// behind (the page was hidden, a frame was slow) it starts over from now, and when it runs more
// than 250 ms ahead the frame's sound is dropped so the delay cannot grow.
EM_JS(void, WebAudioWrite, (const float* samples, int count), {
  var audio = Module.spireholdAudio;
  if (!audio || !audio.context || audio.context.state !== 'running' || count <= 0) return;
  var ctx = audio.context;
  var now = ctx.currentTime;
  if (audio.next < now + 0.02) audio.next = now + 0.05;
  if (audio.next > now + 0.25) return;
  var buffer = ctx.createBuffer(1, count, audio.rate);
  var data = HEAPF32.subarray(samples >> 2, (samples >> 2) + count);
  buffer.getChannelData(0).set(data);
  for (var i = 0; i < count; i++) audio.peak = Math.max(audio.peak, Math.abs(data[i]));
  var source = ctx.createBufferSource();
  source.buffer = buffer;
  source.connect(ctx.destination);
  source.start(audio.next);
  audio.next += count / audio.rate;
  audio.samples += count;
});

class WebAudio : public engine::AudioOutput {
 public:
  void Write(std::span<const float> samples) override {
    WebAudioWrite(samples.data(), static_cast<int>(samples.size()));
  }
};

}  // namespace

std::unique_ptr<engine::AudioOutput> OpenAudioDevice(int sampleRate, std::string& error) {
  if (!WebAudioOpen(sampleRate)) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  return std::make_unique<WebAudio>();
}

}  // namespace render
#endif
