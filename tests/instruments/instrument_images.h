#pragma once

#include "instruments/images/images_guitar.h"
#include "instruments/images/images_piano.h"
#include "instruments/images/images_tone.h"

/// The picture sets of the exercise screen, from the program's own pictures.
struct tInstrumentImages {
    tInstrumentImages()
    {
        Piano.LoadProgramImages();
        Guitar.LoadProgramImages(1);
        Tone.HoverColor = 0x64A0A0A0;
        Tone.DragColor = 0x640000FF;
        Tone.DragFontColor = 0xFFFFFFFF;
    }

    tImagesPiano Piano;
    tImagesGuitar Guitar;
    tImagesTone Tone;
};
