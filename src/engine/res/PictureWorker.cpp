/*
 * Turns PNG and SVG files into sprite pixels on background threads. DecodePicture does the whole
 * job for one file and shares no state; PictureWorker moves each request from _queue through
 * _running to _finished, all under _mutex, which is let go only while a picture is decoded.
 * Results leave through TakeFinished or Wait, and their pixels then belong to the caller. _work
 * wakes workers for new requests, _done wakes callers waiting for results.
 */
#include "engine/res/PictureWorker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/Sprite.h"

namespace Engine {
namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// A file that is missing, empty or of 1 GiB and more comes back as no bytes, so callers cannot
// tell these apart.
std::vector<char> ReadAll(const std::string& file) {
  std::vector<char> bytes;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr) return bytes;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && size < (Sint64{1} << 30)) {
    bytes.resize(static_cast<std::size_t>(size));
    // Shrinks the buffer to what was really read, in case the read stopped short.
    bytes.resize(SDL_RWread(rw, bytes.data(), 1, bytes.size()));
  }
  SDL_RWclose(rw);
  return bytes;
}

// The width and height the <svg> element gives in plain numbers or px; 0 when it does not.
void SvgSize(const std::vector<char>& bytes, float& width, float& height) {
  width = height = 0.0f;
  // Only the first 4096 bytes are searched; an <svg> tag further in counts as giving no size.
  const std::string_view text(bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return;
  const std::size_t close = text.find('>', open);
  // A copy, because strtof needs text that ends in a null character and the view has none.
  const std::string tag(text.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open));
  auto attribute = [&](const char* name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
      // The name must follow white space, otherwise "width=" would match inside stroke-width="2".
      // The search then goes on to the next place.
      if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
      std::size_t value = at + std::strlen(name);
      if (value >= tag.size() || (tag[value] != '"' && tag[value] != '\'')) continue;
      const char* begin = tag.c_str() + value + 1;
      char* end = nullptr;
      // "24px" gives 24, while "100%" stops at the percent sign and gives 0.
      const float v = std::strtof(begin, &end);
      if (end == begin || !(v > 0.0f) || !std::isfinite(v)) return 0.0f;
      if (*end == '"' || *end == '\'' || std::strncmp(end, "px", 2) == 0) return v;
      return 0.0f;  // other units: let the decoder decide
    }
    return 0.0f;
  };
  width = attribute("width=");
  height = attribute("height=");
  // One size alone is of no use for the aspect, so both are dropped.
  if (width <= 0.0f || height <= 0.0f) width = height = 0.0f;
}

// Units asked for, filled in from the picture's own size (one of them 0 keeps the aspect).
void ResolveUnits(float ownWidth, float ownHeight, int& unitWidth, int& unitHeight) {
  // A 200 x 100 picture asked for at 50 x 0 becomes 50 x 25. The own sizes are divisors here and
  // must be above 0.
  if (unitWidth <= 0 && unitHeight <= 0) {
    unitWidth = static_cast<int>(std::lround(ownWidth));
    unitHeight = static_cast<int>(std::lround(ownHeight));
  } else if (unitWidth <= 0) {
    unitWidth = std::max(1, static_cast<int>(std::lround(ownWidth * unitHeight / ownHeight)));
  } else if (unitHeight <= 0) {
    unitHeight = std::max(1, static_cast<int>(std::lround(ownHeight * unitWidth / ownWidth)));
  }
  unitWidth = std::max(1, unitWidth);
  unitHeight = std::max(1, unitHeight);
}

// nanosvg keeps no state between calls, so the workers decode side by side (the art test
// checks that pictures made that way match pictures made one by one).
SDL_Surface* DecodeSvg(const std::vector<char>& bytes, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  // The SVG loader leaves the stream open, unlike the PNG call further down, which is told to
  // close it.
  SDL_RWclose(rw);
  return surface;
}

int PixelsFor(int units, float density) { return std::max(1, static_cast<int>(std::lround(units * density))); }

// Takes over the source: it is either returned as it is or freed, also on failure. The linear
// stretch needs both surfaces in the same 32-bit format, hence the conversion first.
SDL_Surface* Scale(SDL_Surface* source, int width, int height) {
  if (source->w == width && source->h == height) return source;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(source);
  if (rgba == nullptr) return nullptr;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (scaled != nullptr && SDL_SoftStretchLinear(rgba, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(rgba);
  return scaled;
}

}  // namespace

DecodedPicture DecodePicture(const std::string& name, int unitWidth, int unitHeight, float density) {
  DecodedPicture out;
  // Written as a negated test so that NaN also falls back to 1.
  if (!(density > 0.0f) || !std::isfinite(density)) density = 1.0f;
  std::string file = name;
  std::vector<char> bytes;
  if (EndsWith(name, ".png") || EndsWith(name, ".svg")) {
    bytes = ReadAll(file);
  } else {
    // Without an extension the PNG is preferred, and an empty one counts as absent. When both
    // fail, out.file names the .svg tried last.
    for (const char* ext : {".png", ".svg"}) {
      file = name + ext;
      bytes = ReadAll(file);
      if (!bytes.empty()) break;
    }
  }
  out.file = file;
  if (bytes.empty()) {
    out.error = "not found, or empty";
    return out;
  }
  SDL_Surface* surface = nullptr;
  if (EndsWith(file, ".svg")) {
    float ownWidth = 0, ownHeight = 0;
    SvgSize(bytes, ownWidth, ownHeight);
    if (ownWidth <= 0.0f) {
      // No plain size in the file: the decoder's own size is the size in units.
      SDL_Surface* own = DecodeSvg(bytes, 0, 0);
      if (own != nullptr) {
        ownWidth = static_cast<float>(own->w);
        ownHeight = static_cast<float>(own->h);
        SDL_FreeSurface(own);
      }
    }
    // If the trial decode failed too, surface stays null and the shared check below reports the
    // error.
    if (ownWidth > 0.0f) {
      ResolveUnits(ownWidth, ownHeight, unitWidth, unitHeight);
      // An SVG is drawn straight at its final size: 24 units at density 1.5 make 36 pixels. A PNG
      // has fixed pixels and must be scaled instead.
      surface = DecodeSvg(bytes, PixelsFor(unitWidth, density), PixelsFor(unitHeight, density));
    }
  } else {
    surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (surface != nullptr) {
      ResolveUnits(static_cast<float>(surface->w), static_cast<float>(surface->h), unitWidth, unitHeight);
      surface = Scale(surface, PixelsFor(unitWidth, density), PixelsFor(unitHeight, density));
    }
  }
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    if (surface != nullptr) SDL_FreeSurface(surface);
    out.error = std::string("cannot be decoded: ") + IMG_GetError();
    return out;
  }
  // This frees surface whether or not it succeeds, so nothing is left to clean up here.
  out.pixels = Sprite::ToSpritePixels(surface);
  if (out.pixels == nullptr) out.error = std::string("pixel conversion failed: ") + SDL_GetError();
  out.unitWidth = unitWidth;
  out.unitHeight = unitHeight;
  return out;
}

PictureWorker::PictureWorker(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) _threads.emplace_back([this] { Run(); });
}

// Queued requests are dropped, but a picture being decoded is finished first, as join waits for
// it. After the joins no worker is left to touch _finished, so it is read without the lock and its
// untaken pixels are freed.
PictureWorker::~PictureWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _queue.clear();
  }
  _work.notify_all();
  for (std::thread& t : _threads) t.join();
  for (Result& r : _finished) {
    if (r.picture.pixels != nullptr) SDL_FreeSurface(r.picture.pixels);
  }
}

void PictureWorker::Submit(PictureRequest request) {
  {
    std::lock_guard lock(_mutex);
    // Keys are not compared here: the same key submitted twice is decoded twice unless the caller
    // asks Holds first.
    _queue.push_back(std::move(request));
  }
  _work.notify_one();
}

void PictureWorker::Run() {
  // Below the main thread, so the frames shown meanwhile keep their pace on a busy machine.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock lock(_mutex);
  for (;;) {
    // The condition is tested before sleeping, so a request submitted while this worker was busy
    // is not missed.
    _work.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_stopping) return;
    DecodeFront(lock);
  }
}

// Call with the lock held and the queue not empty; it returns with the lock held again. Each move
// between lists happens under one hold of the lock, so Holds and Wait find the key in one of them
// throughout.
void PictureWorker::DecodeFront(std::unique_lock<std::mutex>& lock) {
  PictureRequest request = std::move(_queue.front());
  _queue.pop_front();
  _running.push_back(request.key);
  lock.unlock();
  DecodedPicture picture = DecodePicture(request.file, request.unitWidth, request.unitHeight, request.density);
  lock.lock();
  // Removes a single entry, since another thread may be decoding the same key.
  _running.erase(std::find(_running.begin(), _running.end(), request.key));
  _finished.push_back(Result{std::move(request), std::move(picture)});
  // Wakes all waiters, as each may want a different key.
  _done.notify_all();
}

std::vector<PictureWorker::Result> PictureWorker::TakeFinished() {
  std::lock_guard lock(_mutex);
  std::vector<Result> out;
  // Swapping keeps the lock short and hands the results over in the order they were finished.
  out.swap(_finished);
  return out;
}

bool PictureWorker::Holds(const std::string& key) const {
  std::lock_guard lock(_mutex);
  auto same = [&](const auto& k) { return k == key; };
  return std::any_of(_queue.begin(), _queue.end(), [&](const PictureRequest& r) { return r.key == key; }) ||
         std::any_of(_running.begin(), _running.end(), same) ||
         std::any_of(_finished.begin(), _finished.end(), [&](const Result& r) { return r.request.key == key; });
}

std::optional<PictureWorker::Result> PictureWorker::Wait(const std::string& key, std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  // A limit of a day or more means no deadline. Adding a huge limit to the start time would
  // overflow the clock's range.
  const auto deadline = limit >= std::chrono::hours(24) ? std::chrono::steady_clock::time_point::max() : start + limit;
  std::unique_lock lock(_mutex);
  // Still queued: move it to the front, it is wanted now.
  auto queued = std::find_if(_queue.begin(), _queue.end(), [&](const PictureRequest& r) { return r.key == key; });
  if (queued != _queue.end() && queued != _queue.begin()) {
    PictureRequest wanted = std::move(*queued);
    _queue.erase(queued);
    _queue.push_front(std::move(wanted));
  }
  for (;;) {
    // Looked at before anything else, so a result that is ready is returned even with a limit of 0
    // or while stopping.
    auto done = std::find_if(_finished.begin(), _finished.end(), [&](const Result& r) { return r.request.key == key; });
    if (done != _finished.end()) {
      Result result = std::move(*done);
      _finished.erase(done);
      return result;
    }
    const bool pending = std::find(_running.begin(), _running.end(), key) != _running.end() ||
                         std::any_of(_queue.begin(), _queue.end(), [&](const PictureRequest& r) { return r.key == key; });
    // A key that was never submitted, or that someone else took meanwhile, would never arrive, so
    // waiting ends here.
    if (!pending || _stopping) return std::nullopt;
    if (deadline == std::chrono::steady_clock::time_point::max()) {
      _done.wait(lock);
    } else if (_done.wait_until(lock, deadline) == std::cv_status::timeout) {
      // The result may have landed just as the time ran out; if so, the next round of the loop
      // takes it.
      auto late = std::find_if(_finished.begin(), _finished.end(), [&](const Result& r) { return r.request.key == key; });
      if (late == _finished.end()) return std::nullopt;
    }
  }
}

// Succeeds only while no thread has started on the request. The caller then has to make the
// picture itself, since it is in none of the lists any more.
std::optional<PictureRequest> PictureWorker::TakeQueued(const std::string& key) {
  std::lock_guard lock(_mutex);
  auto it = std::find_if(_queue.begin(), _queue.end(), [&](const PictureRequest& r) { return r.key == key; });
  if (it == _queue.end()) return std::nullopt;
  PictureRequest request = std::move(*it);
  _queue.erase(it);
  return request;
}

bool PictureWorker::Busy() const {
  std::lock_guard lock(_mutex);
  // Finished pictures waiting to be taken do not count as busy.
  return !_queue.empty() || !_running.empty();
}

void PictureWorker::WaitUntilDone() {
  std::unique_lock lock(_mutex);
  // The caller makes what is still queued itself: it is blocked anyway, and the workers run
  // below normal priority, so on a busy machine they would get next to no time while it waits.
  while (!_queue.empty() && !_stopping) DecodeFront(lock);
  // What remains is being decoded by other threads. The wait releases the lock, which they need to
  // store their results.
  _done.wait(lock, [this] { return _queue.empty() && _running.empty(); });
}

}  // namespace Engine
