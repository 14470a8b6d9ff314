#pragma once

namespace engine {

/// A component whose opacity can be animated (canvas groups, images, texts). Alpha is clamped
/// to 0..1 by the implementer.
class AlphaProperty {
  public:
    virtual ~AlphaProperty() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

/// A component with a fill amount (filled images). Clamped to 0..1 by the implementer.
class FillProperty {
  public:
    virtual ~FillProperty() = default;
    virtual float fillAmount() const = 0;
    virtual void setFillAmount(float amount) = 0;
};

/// A component with a value that tweens can drive (sliders).
class ValueProperty {
  public:
    virtual ~ValueProperty() = default;
    virtual float value() const = 0;
    virtual void setValue(float value) = 0;
};

}  // namespace engine
