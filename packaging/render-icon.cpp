// Renders the game's vector icon into the PNG sizes a desktop's icon theme looks for:
//   render-icon ICON.svg OUTDIR SIZE...   writes OUTDIR/<SIZE>x<SIZE>/slidestack.png
// A build step of packaging/CMakeLists.txt (the installed icons), with the SVG decoder the
// game draws its art with.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render-icon ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 4096) {
      std::fprintf(stderr, "render-icon: %s is not an icon size\n", argv[i]);
      return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (icon == nullptr) {
      std::fprintf(stderr, "render-icon: cannot read %s: %s\n", argv[1], SDL_GetError());
      return 1;
    }
    const std::string px = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[2]) / (px + "x" + px);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string out = (dir / "slidestack.png").string();
    const bool saved = IMG_SavePNG(icon, out.c_str()) == 0;
    SDL_FreeSurface(icon);
    if (!saved) {
      std::fprintf(stderr, "render-icon: cannot write %s: %s\n", out.c_str(), SDL_GetError());
      return 1;
    }
  }
  return 0;
}
