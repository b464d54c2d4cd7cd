#include "pitch/fft.h"

namespace CorvaniLib {

Kiss_Wrapper::Kiss_Wrapper(int aSize)
    : FFT_Base(aSize), fSamples(aSize), fSpectrum(aSize / 2 + 1), fForward(kiss_fftr_alloc(aSize, 0, nullptr, nullptr)),
      fInverse(kiss_fftr_alloc(aSize, 1, nullptr, nullptr))
{
}

bool Kiss_Wrapper::forwardTransform()
{
    kiss_fftr(fForward.get(), fSamples.data(), fSpectrum.data());
    return true;
}

bool Kiss_Wrapper::inverseTransform()
{
    kiss_fftri(fInverse.get(), fSpectrum.data(), fSamples.data());
    return true;
}

void Kiss_Wrapper::autocorrelate()
{
    forwardTransform();
    for (kiss_fft_cpx& lBin : fSpectrum)
        lBin = {lBin.r * lBin.r + lBin.i * lBin.i, 0};
    inverseTransform();
}

}  // namespace CorvaniLib
