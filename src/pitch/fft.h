#pragma once

#include <kiss_fftr.h>

#include <memory>
#include <vector>

namespace CorvaniLib {

/// A real FFT of a fixed, even size that works in place on buffers of its own.
class FFT_Base {
public:
    virtual ~FFT_Base() = default;

    /// The getSize() samples to fill before a transform, and to read after the inverse one.
    /// Null when the transform could not be set up.
    virtual float* getInputBuffer() = 0;
    virtual bool forwardTransform() = 0;
    /// Not normalised: a round trip multiplies the signal by getScaler().
    virtual bool inverseTransform() = 0;
    /// Replaces the input buffer by getScaler() times its circular autocorrelation.
    virtual void autocorrelate() = 0;
    virtual bool isInitialized() const = 0;
    /// The FFT library that does the work, for the diagnostics.
    virtual const char* getLibName() const = 0;

    int getSize() const { return fSize; }
    double getScaler() const { return fSize; }

protected:
    explicit FFT_Base(int aSize) : fSize(aSize) {}

private:
    int fSize;
};

class Kiss_Wrapper final : public FFT_Base {
public:
    static constexpr const char* cLibName = "KISS";

    explicit Kiss_Wrapper(int aSize);

    float* getInputBuffer() override { return isInitialized() ? fSamples.data() : nullptr; }
    bool forwardTransform() override;
    bool inverseTransform() override;
    void autocorrelate() override;
    bool isInitialized() const override { return fForward && fInverse; }
    const char* getLibName() const override { return cLibName; }

private:
    struct tFreePlan {
        void operator()(kiss_fftr_cfg aPlan) const { kiss_fftr_free(aPlan); }
    };
    using tPlan = std::unique_ptr<kiss_fftr_state, tFreePlan>;

    std::vector<float> fSamples;
    std::vector<kiss_fft_cpx> fSpectrum;
    tPlan fForward;
    tPlan fInverse;
};

}  // namespace CorvaniLib
