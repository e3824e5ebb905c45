// tresk_bare_window [--seconds S] [--hold]: opens a window with the game's OpenGL ES context, draws
// one frame with one small program, waits a little and prints its resident memory in MB: what any
// program that draws with this display's GL pays before it has anything of its own. With --hold it
// then waits for its input to end, so that its mappings can be read.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The same attributes as the game's window.
void AskForTheGamesContext() {
  // SDL reads these attributes while it creates the window and the context, so they are set after
  // the video system has started and before either exists.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
out vec2 uv;
void main() {
  uv = position;
  gl_Position = vec4(position, 0.0, 1.0);
})";

// ES 3.00 gives `sampler2DArray` no default precision, so the shader has to state one. `picture`
// is never set and so stays at texture unit 0, the unit that `DrawATriangle` binds its texture on.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2DArray picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, vec3(uv, 0.0)) * vec4(uv, 1.0, 1.0); })";

// Needs a current context. What it creates stays alive when it returns and goes with the context.
void DrawATriangle() {
  const GLuint program = glCreateProgram();
  for (const auto& [stage, source] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, kVertex},
                                      {GL_FRAGMENT_SHADER, kFragment}}) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here, and the program keeps it for the link
    // below.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  glUseProgram(program);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, 64, 64, 1);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  GLuint vertices = 0;
  GLuint buffer = 0;
  glGenVertexArrays(1, &vertices);
  // The vertex array comes first, because the attribute calls below are recorded in whichever one
  // is bound.
  glBindVertexArray(vertices);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // One triangle covers the window: its long edge runs where x + y = 2, through the corner (1, 1),
  // so the square from -1 to 1 lies inside.
  constexpr float kCorners[] = {-1, -1, 3, -1, -1, 3};
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glClearColor(0.1f, 0.4f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The second field of statm counts resident pages: 25,600 pages of 4,096 bytes give 100.0. If the
// file cannot be read, the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 2;
  bool hold = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stoi(argv[++i]);
    if (std::strcmp(argv[i], "--hold") == 0) hold = true;
  }
  // `SDL_Init` picks the driver, so a later hint would come too late.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  AskForTheGamesContext();
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720,
                                        1280, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // A window that failed leaves the context null too, so one check covers both.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "no OpenGL ES 3 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowWindow(window);
  DrawATriangle();
  SDL_GL_SwapWindow(window);
  // Ten ticks of 100 ms make a second, so the default 2 gives 20. Events are drained meanwhile to
  // keep the window answering.
  for (int tick = 0; tick < seconds * 10; ++tick) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Delay(100);
  }
  std::printf("%.1f\n", ResidentMegabytes());
  // Output to a pipe is buffered, and with `--hold` a reader would otherwise wait for the figure
  // until the input ended.
  std::fflush(stdout);
  while (hold && std::getchar() != EOF) {
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
