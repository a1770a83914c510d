/*
 * Builds one vertex and one index buffer holding a unit box, cylinder and sphere, then draws
 * solids by picking a range of the index buffer and setting matrices and colour. Init must succeed
 * before Draw, because it links the shader, finds the uniforms and records in ranges_ where each
 * shape lies. The destructor frees GL objects, so the context must still be current then.
 */
#include "window/Solids.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace window {
namespace {

// The inverse transpose keeps normals perpendicular to the surface when model scales the axes
// unequally, as for a flattened sphere; the plain matrix would tilt them.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat4 model;
out vec3 worldNormal;
void main() {
    worldNormal = mat3(transpose(inverse(model))) * normal;
    gl_Position = mvp * vec4(position, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
out vec4 fragment;
void main() {
    vec3 n = normalize(worldNormal);
    float sun = max(dot(n, normalize(vec3(0.35, 0.85, -0.4))), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    fragment = vec4(color.rgb * (0.25 + 0.2 * sky + 0.6 * sun), color.a);
}
)";

struct Vertex {
    float p[3];
    float n[3];
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;

    // Corners must follow the outline, since the two triangles share the diagonal from a to c.
    // Indices count from the start of the whole mesh, which lets the shapes share one vertex
    // buffer.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        const auto base = static_cast<unsigned>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// Corners are not shared between faces, as each face needs its own flat normal: 6 faces give 24
// vertices and 36 indices.
void AddBox(Mesh& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vertex corner[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                Vertex& c = corner[i];
                c.p[axis] = 0.5f * side;
                c.p[u] = 0.5f * us[i];
                c.p[v] = 0.5f * vs[i];
                c.n[axis] = side;
                c.n[u] = c.n[v] = 0.f;
            }
            m.Quad(corner[0], corner[1], corner[2], corner[3]);
        }
}

void AddCylinder(Mesh& m, int segments) {
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        m.Quad({{0.5f * x0, -0.5f, 0.5f * z0}, {x0, 0, z0}},
               {{0.5f * x1, -0.5f, 0.5f * z1}, {x1, 0, z1}},
               {{0.5f * x1, 0.5f, 0.5f * z1}, {x1, 0, z1}},
               {{0.5f * x0, 0.5f, 0.5f * z0}, {x0, 0, z0}});
        // The caps get vertices of their own, since the wall's normals point sideways. With wall
        // and both caps a segment adds 10 vertices and 12 indices.
        for (float y : {-0.5f, 0.5f}) {
            const float ny = y < 0 ? -1.f : 1.f;
            const auto base = static_cast<unsigned>(m.vertices.size());
            m.vertices.insert(m.vertices.end(), {{{0, y, 0}, {0, ny, 0}},
                                                 {{0.5f * x0, y, 0.5f * z0}, {0, ny, 0}},
                                                 {{0.5f * x1, y, 0.5f * z1}, {0, ny, 0}}});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
    }
}

void AddSphere(Mesh& m, int rings, int segments) {
    const auto base = static_cast<unsigned>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the positions of the first, so that the cell at s = segments - 1
        // finds a neighbour at s + 1. With 10 rings and 16 segments that makes 11 * 17 = 187
        // vertices.
        for (int s = 0; s <= segments; ++s) {
            const float az = 2.f * std::numbers::pi_v<float> * static_cast<float>(s) /
                             static_cast<float>(segments);
            const float x = std::sin(polar) * std::cos(az), y = std::cos(polar),
                        z = std::sin(polar) * std::sin(az);
            m.vertices.push_back({{0.5f * x, 0.5f * y, 0.5f * z}, {x, y, z}});
        }
    }
    const auto row = static_cast<unsigned>(segments + 1);
    for (unsigned r = 0; r < static_cast<unsigned>(rings); ++r)
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            const unsigned a = base + r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// Returns 0 on failure, with the start of the driver's log in error; otherwise the caller owns the
// shader.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("the shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

SolidRenderer::~SolidRenderer() {
    if (program_) glDeleteProgram(program_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SolidRenderer::Init(std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and lives on until the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "the shader does not link";
        return false;
    }
    mvpAt_ = glGetUniformLocation(program_, "mvp");
    modelAt_ = glGetUniformLocation(program_, "model");
    colorAt_ = glGetUniformLocation(program_, "color");

    Mesh mesh;
    // Records which indices add appends: the box gets first 0 and count 36, the 24-segment
    // cylinder first 36 and count 288.
    auto range = [&](SolidShape shape, auto&& add) {
        Range& r = ranges_[static_cast<int>(shape)];
        r.first = static_cast<GLint>(mesh.indices.size());
        add();
        r.count = static_cast<GLsizei>(mesh.indices.size()) - r.first;
    };
    range(SolidShape::Box, [&] { AddBox(mesh); });
    range(SolidShape::Cylinder, [&] { AddCylinder(mesh, 24); });
    range(SolidShape::Sphere, [&] { AddSphere(mesh, 10, 16); });

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    // This binding is stored in the vertex array, so it must be made while vao_ is bound; Draw
    // then needs to bind only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, n)));
    glBindVertexArray(0);
    return true;
}

void SolidRenderer::DrawAll(const std::vector<Solid>& solids, const glm::mat4& viewProjection) {
    for (const Solid& s : solids) {
        const Range& r = ranges_[static_cast<int>(s.shape)];
        const glm::mat4 mvp = viewProjection * s.model;
        glUniformMatrix4fv(mvpAt_, 1, GL_FALSE, &mvp[0][0]);
        glUniformMatrix4fv(modelAt_, 1, GL_FALSE, &s.model[0][0]);
        glUniform4f(colorAt_, s.color.r, s.color.g, s.color.b, s.color.a);
        // Range::first counts indices but GL wants a byte offset: the cylinder's 36 becomes 144
        // with 4-byte indices.
        glDrawElements(
            GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.first) * sizeof(unsigned)));
    }
}

void SolidRenderer::Draw(const Picture& picture, const glm::mat4& viewProjection) {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // AddBox uses one corner order for both sides of an axis, so the triangles do not all wind the
    // same way and culling would drop visible faces.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawAll(picture.opaque, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so opaque solids still hide translucent ones behind them, while
    // translucent ones do not block each other.
    glDepthMask(GL_FALSE);
    DrawAll(picture.translucent, viewProjection);
    // glClear obeys the depth mask, so leaving it off would stop the next frame from clearing its
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace window
