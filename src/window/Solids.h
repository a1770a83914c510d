#pragma once
// Draws a picture's solids with one small lit shader: unit box, cylinder and
// sphere meshes made once, one draw per solid, opaque first, then the
// translucent ones without depth writes.
#include <array>

#include "engine/Math.h"
#include "window/Gl.h"
#include "window/Picture.h"

namespace window {

class SolidRenderer {
  public:
    SolidRenderer() = default;
    ~SolidRenderer();
    SolidRenderer(const SolidRenderer&) = delete;
    SolidRenderer& operator=(const SolidRenderer&) = delete;

    // Needs a current GL context; false (with `error`) if the shader fails.
    bool Init(std::string* error);
    void Draw(const Picture& picture, const glm::mat4& viewProjection);

  private:
    struct Range {
        GLint first = 0;
        GLsizei count = 0;
    };
    void DrawAll(const std::vector<Solid>& solids, const glm::mat4& viewProjection);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint mvpAt_ = -1, modelAt_ = -1, colorAt_ = -1;
    std::array<Range, 3> ranges_{};
};

}  // namespace window
