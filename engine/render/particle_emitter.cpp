/*
 * Emits particles, moves them and turns them into draw instances. Each late update restarts or
 * advances the effect, then emits what the elapsed time calls for, then finds the centre of the
 * live particles. New particles therefore first move in the following update. Random values come
 * from one generator that play() seeds again, so a restart repeats its pattern. Removal reorders
 * the particle list, so drawing sorts indices into it separately.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace scurry {

namespace {

constexpr float kGravity = 9.81f;  // m/s²
// A tumbling piece feels this part of the drag along its face.
constexpr float kDragAlongFace = 0.5f;

float draw(Random& random, FloatRange range) {
    return random.range(range.min, range.max);
}

// Shared by the drag and the drawing, so air pushes on the face that is seen.
Quat pieceTurn(const Particle& particle) {
    return angleAxis(particle.angle, particle.axis);
}

}  // namespace

void ParticleEmitter::lateUpdate() {
    const Time& time = engine().time();
    // Updates must come in consecutive frames: 41 after 40 moves on, while 45 after 40 means a gap
    // and starts afresh.
    if (time.frameCount != lastFrame_ + 1) {
        play();
    } else {
        simulate(time.deltaTime);
    }
    lastFrame_ = time.frameCount;
    emitOver(time.deltaTime);

    Vec3 low(0.0f);
    Vec3 high(0.0f);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // The first particle sets both corners, which keeps the origin out of the box. With no
        // particles the centre is zero.
        low = i == 0 ? particles_[i].position : glm::min(low, particles_[i].position);
        high = i == 0 ? particles_[i].position : glm::max(high, particles_[i].position);
    }
    centre_ = (low + high) * 0.5f;
}

void ParticleEmitter::play() {
    particles_.clear();
    if (settings_.maxParticles > 0) {
        particles_.reserve(static_cast<std::size_t>(settings_.maxParticles));
        order_.reserve(static_cast<std::size_t>(settings_.maxParticles));
    }
    // Must precede the burst, whose particles already draw from the generator.
    random_.seed(static_cast<std::uint32_t>(settings_.seed));
    emitting_ = true;
    roundTime_ = 0.0;
    owed_ = 0.0;
    emit(settings_.burst);
}

void ParticleEmitter::simulate(float deltaTime) {
    const Vec3 pull(0.0f, -kGravity * settings_.gravity * deltaTime, 0.0f);
    // Exponential decay does not depend on the frame rate, since two half steps multiply to one
    // whole step. With a drag of 2 over 0.5 s, 37% of the speed is kept across the face and 61%
    // along it.
    const float keep = std::exp(-settings_.drag * deltaTime);
    const float keepAlong = std::exp(-settings_.drag * kDragAlongFace * deltaTime);
    const bool tumbling = settings_.shape == ParticleShape::Tumbling;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, and the index stays put so that the moved one is
            // also advanced in this step.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity += pull;
        if (tumbling) {
            // The velocity is split into a part along the face's normal, which takes the full
            // drag, and the rest, which takes half. A falling piece thus slides sideways off its
            // tilt.
            const Vec3 normal = pieceTurn(particle) * Vec3(0.0f, 0.0f, 1.0f);
            const Vec3 across = glm::dot(particle.velocity, normal) * normal;
            particle.velocity = across * keep + (particle.velocity - across) * keepAlong;
        } else {
            particle.velocity *= keep;
        }
        particle.position += particle.velocity * deltaTime;
        particle.angle = std::fmod(particle.angle + particle.spinSpeed * deltaTime, 360.0f);
        ++i;
    }
}

void ParticleEmitter::emitOver(float deltaTime) {
    // Fractions carry over between frames: at a rate of 10 and steps of 0.016 s, 0.16 is owed per
    // frame, so the seventh reaches 1.12, emits one and keeps 0.12. The cap keeps the conversion
    // to int in range. Particles that find no room are not owed later.
    const auto owe = [this](double more) {
        owed_ += more;
        const double whole = std::floor(owed_);
        owed_ -= whole;
        emit(static_cast<int>(std::min(whole, static_cast<double>(settings_.maxParticles))));
    };
    const double rate = std::max(settings_.rate, 0.0f);
    // A lower limit above zero makes each full round use up time, so the loop below ends.
    const double duration = std::max(settings_.duration, 0.01f);
    double left = deltaTime;
    // A step may cross the end of a round. With a duration of 1, 0.9 already gone and a step of
    // 0.25, the first 0.1 finishes the round, a new burst follows and 0.15 runs into the next.
    while (emitting_) {
        const double untilEnd = duration - roundTime_;
        if (left < untilEnd) {
            owe(rate * left);
            roundTime_ += left;
            return;
        }
        // The remaining time can be negative if the duration was shortened during a round.
        owe(rate * std::max(untilEnd, 0.0));
        left -= std::max(untilEnd, 0.0);
        if (!settings_.looping) {
            emitting_ = false;
            return;
        }
        roundTime_ = 0.0;
        emit(settings_.burst);
    }
}

void ParticleEmitter::emit(int count) {
    const int room = settings_.maxParticles - particleCount();
    const int made = std::min(count, room);
    if (made <= 0) {
        return;
    }
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Quat rotation = transform().rotation();
    for (int i = 0; i < made; ++i) {
        particles_.push_back(newParticle(toWorld, rotation));
    }
}

Particle ParticleEmitter::newParticle(const Mat4& toWorld, Quat rotation) {
    // Always the same draws in the same order, whatever the settings, so a seed keeps its pattern.
    Particle particle;
    particle.lifetime = draw(random_, settings_.lifetime);
    const float speed = draw(random_, settings_.speed);
    // Only the rotation is applied, so the object's scale moves the spawn box but not the speed.
    particle.velocity = rotation * coneDirection() * speed;
    const Vec3 inBox(random_.value() - 0.5f, random_.value() - 0.5f, random_.value() - 0.5f);
    particle.position = Vec3(toWorld * Vec4(inBox * settings_.emitBox, 1.0f));
    // Drawn even when there are no colours, so the later draws stay in place.
    const int pick = random_.range(0, static_cast<int>(settings_.colors.size()));
    particle.color = settings_.colors.empty() ? Vec4(1.0f) : settings_.colors[static_cast<std::size_t>(pick)];
    particle.spinSpeed = draw(random_, settings_.spin);
    particle.angle = random_.range(0.0f, 360.0f);
    // An axis spread evenly over the sphere.
    const float z = random_.range(-1.0f, 1.0f);
    const float around = random_.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Slices of equal height cut equal areas from a sphere, so an even z spreads the axes evenly.
    // At z = 0.6 the ring has radius 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    particle.axis = Vec3(ring * std::cos(around), ring * std::sin(around), z);
    return particle;
}

Vec3 ParticleEmitter::coneDirection() {
    Vec3 middle = normalizedOrZero(settings_.direction);
    if (middle == Vec3(0.0f)) {
        middle = Vec3(0.0f, 1.0f, 0.0f);
    }
    // Evenly over the cap of the sphere within the spread.
    const float lowestCos = std::cos(glm::radians(std::clamp(settings_.spread, 0.0f, 180.0f)));
    // A spread of 60 degrees gives cosines from 0.5 to 1; a spread of 0 leaves just the middle
    // direction.
    const float cosine = 1.0f - random_.value() * (1.0f - lowestCos);
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float around = random_.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The helper must not be parallel to the middle, or the cross product would be zero and could
    // not be normalized.
    const Vec3 helper = std::abs(middle.y) < 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 side = glm::normalize(glm::cross(helper, middle));
    const Vec3 other = glm::cross(middle, side);
    return middle * cosine + (side * std::cos(around) + other * std::sin(around)) * sine;
}

void ParticleEmitter::appendInstances(Vec3 eye, Quat view, std::vector<DrawInstance>& out) {
    order_.clear();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Vec3 offset = particles_[i].position - eye;
        order_.emplace_back(glm::dot(offset, offset), static_cast<std::uint32_t>(i));
    }
    // Farthest first, as blending needs. Equal distances fall back on the index, because std::sort
    // does not keep ties in order.
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    // Room for the most it may hold, so the list never grows again as the count rises.
    out.reserve(out.size() + static_cast<std::size_t>(std::max(settings_.maxParticles, particleCount())));
    const bool tumbling = settings_.shape == ParticleShape::Tumbling;
    const float fadeFrom = std::clamp(settings_.fadeFrom, 0.0f, 1.0f);
    for (const auto& [distance, index] : order_) {
        const Particle& particle = particles_[index];
        const float life =
            particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = glm::mix(settings_.startSize, settings_.endSize, life);
        // With a start of 0.5 and an end alpha of 0, a life of 0.75 gives half the alpha. A start
        // of 1 never reaches the division, as life is at most 1.
        const float fade = life <= fadeFrom
                               ? 1.0f
                               : glm::mix(1.0f, settings_.endAlpha, (life - fadeFrom) / (1.0f - fadeFrom));
        // Other shapes take the view's rotation to face the camera and spin only within that
        // plane.
        const Quat turn =
            tumbling ? pieceTurn(particle) : view * angleAxis(particle.angle, Vec3(0.0f, 0.0f, 1.0f));
        // Read from right to left: size, turn, then move, so pieces turn about their own centre.
        const Mat4 model = glm::translate(Mat4(1.0f), particle.position) * glm::mat4_cast(turn) *
                           glm::scale(Mat4(1.0f), Vec3(size, size * settings_.aspect, 1.0f));
        out.push_back({model, Vec4(Vec3(particle.color), particle.color.a * fade)});
    }
}

}  // namespace scurry
