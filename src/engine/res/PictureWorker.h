#pragma once
// Pictures made from files off the main thread: a few worker threads read and decode (SVG
// rasterised, PNG scaled) the pictures asked for and hand back sprite pixels, which the main
// thread puts in place between frames. So start-up art is ready before the screen that needs
// it, and a new screen density never stalls a frame.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace Engine {

// A picture file at a size: units 0 take the picture's own (one of them 0 keeps its
// aspect), pixels are units × density.
struct PictureRequest {
  std::string key;   // the cache's name for it
  std::string file;  // full file name (.svg or .png), or without its extension: the first of
                     // ".png", ".svg" that exists
  int unitWidth = 0;
  int unitHeight = 0;
  float density = 1.0f;
  std::uint64_t generation = 0;  // which density change asked for it
};

struct DecodedPicture {
  SDL_Surface* pixels = nullptr;  // sprite pixels (Sprite::ToSpritePixels); null on failure
  std::string file;               // the file read
  int unitWidth = 0;              // the size in units it stands for
  int unitHeight = 0;
  std::string error;
};

// Any thread: reads and decodes one picture file (named whole, or without its extension).
DecodedPicture DecodePicture(const std::string& file, int unitWidth, int unitHeight, float density);

class PictureWorker {
 public:
  struct Result {
    PictureRequest request;
    DecodedPicture picture;
  };

  explicit PictureWorker(int threads);
  // Stops the threads (a decode in progress finishes first) and frees what nobody took.
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  void Submit(PictureRequest request);
  // Everything finished since the last call, in no particular order.
  std::vector<Result> TakeFinished();
  // Blocks until the request with this key is done and takes its result; nullopt when no
  // such request is queued, running or finished, or when it is still not done after `limit`.
  std::optional<Result> Wait(const std::string& key,
                             std::chrono::milliseconds limit = std::chrono::milliseconds::max());
  // Takes the request with this key off the queue if no thread has started it (the caller
  // makes it itself rather than wait behind the others).
  std::optional<PictureRequest> TakeQueued(const std::string& key);
  // Whether a request is queued, running or finished but not taken.
  bool Holds(const std::string& key) const;
  bool Busy() const;
  // Blocks until nothing is queued or running; the calling thread makes queued pictures too.
  void WaitUntilDone();

 private:
  void Run();
  // Takes the front of the queue and makes it, the lock released meanwhile.
  void DecodeFront(std::unique_lock<std::mutex>& lock);

  mutable std::mutex _mutex;
  std::condition_variable _work;
  std::condition_variable _done;
  std::deque<PictureRequest> _queue;
  std::vector<std::string> _running;
  std::vector<Result> _finished;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace Engine
