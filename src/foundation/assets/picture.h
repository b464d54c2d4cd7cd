#pragma once

#include <QImage>

struct tAssetData;

/// The natural size of a picture asset; empty when the asset is no picture.
QSize PictureSize(const tAssetData& aAsset);

/// The picture stretched to so many pixels; null when the asset is no picture or the size is absurd.
QImage RenderPicture(const tAssetData& aAsset, QSize aPixels);

/// What stands in for a picture that was not found.
const tAssetData& PlaceholderPicture();
