#pragma once
// The fields of a ticket no rule checks: the "Суперлото" ticket number, the
// "Ваше лото" series and number. Each is sure only where several readings
// agree, each very sure. Internal to the reader; needs OpenCV's headers.
#include "reader/TicketReader.h"

#include <opencv2/core.hpp>

class TDigitOcr;
class TFaceGlyphs;

// "N 100003.2" (or without the "N", as the generator prints it) from the ink
// of a straightened "Суперлото" face, into T.Nomer.
void ReadSLNomer(TDigitOcr &Ocr, const TFaceGlyphs &Drawn, const cv::Mat &Ink, TReadTicket &T);
// "ВЛ-354 №1234567" from the ink of a straightened "Ваше лото" face, into
// T.Seria and T.Nomer.
void ReadVLNomer(TDigitOcr &Ocr, const TFaceGlyphs &Drawn, const cv::Mat &Ink, TReadTicket &T);
