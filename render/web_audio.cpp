// The browser backend of the sound: Web Audio. Each frame's samples become a short buffer
// scheduled right after the last one. Browsers start an AudioContext only from a user gesture,
// so the context is made on the first tap, click or key (making one costs some browsers a few
// hundred ms, which the first frame need not wait for); until then the frames' samples are let
// go (a page heard only after the player touches it).
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <vector>

#include "engine/audio/queue_feed.h"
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

// How far ahead of the browser's clock the schedule runs, in seconds; -1 before the context
// runs (a page not yet touched). A schedule that fell behind (the page was hidden, a frame was
// slow) counts as run dry: it starts over from now.
EM_JS(double, WebAudioAhead, (), {
  var audio = Module.spireholdAudio;
  if (!audio || !audio.context || audio.context.state !== 'running') return -1;
  var now = audio.context.currentTime;
  if (audio.next < now + 0.02) {
    audio.next = Math.max(audio.next, now);
    return 0;
  }
  return audio.next - now;
});

EM_JS(void, WebAudioWrite, (const float* samples, int count), {
  var audio = Module.spireholdAudio;
  if (!audio || !audio.context || count <= 0) return;
  var ctx = audio.context;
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

// The schedule runs 50 ms behind the frame, enough to cover a frame's jitter, and no more than
// 250 ms ahead, so the delay cannot grow; the feed keeps drops and restarts from clicking.
class WebAudio : public engine::AudioOutput {
 public:
  explicit WebAudio(int sampleRate) : _feed(sampleRate, 0.05f, 0.25f) {}
  void Write(std::span<const float> samples) override {
    const double ahead = WebAudioAhead();
    if (ahead < 0.0) return;
    const std::vector<float>& out = _feed.Next(samples, static_cast<float>(ahead));
    if (!out.empty()) WebAudioWrite(out.data(), static_cast<int>(out.size()));
  }

 private:
  engine::QueueFeed _feed;
};

}  // namespace

std::unique_ptr<engine::AudioOutput> OpenAudioDevice(int sampleRate, std::string& error) {
  if (!WebAudioOpen(sampleRate)) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  return std::make_unique<WebAudio>(sampleRate);
}

}  // namespace render
#endif
