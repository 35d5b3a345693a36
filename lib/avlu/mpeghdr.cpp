// MPEG-2 video header reader (see mpeghdr.h).
#include "lib/avlu/mpeghdr.h"

#include <cstring>

namespace AVLU {

// Parses the headers at the front of an MPEG-2 stream into one shared record, which also holds the
// bit reader's own state. Initialize_Buffer points the reader at the data, then Get_Hdr looks for
// start codes and hands the known ones to their readers until a picture header has been read. Bits
// pass through a 32-bit window that fill tops up after each flush, so the readers must take their
// fields in stream order. next_start_code moves to a byte boundary and scans on, which also skips
// whatever a reader left unread.
MPEG_HEADERS mpeg_hdr;

namespace {

MPEG_HEADERS &h = mpeg_hdr;
// Kept apart from incnt, which counts real and padding bits alike; comparing the two tells
// Flush_Buffer when a padding bit has been used.
int32_t padBytes;  // zero bytes put into the window past the end

// In zigzag order, like the matrices readMatrix stores, so it can be copied without reordering.
const uint8_t default_intra[64] = {8,  16, 16, 19, 16, 19, 22, 22, 22, 22, 22, 22, 26, 24, 26, 27,
                                   27, 27, 26, 26, 26, 26, 27, 27, 27, 29, 29, 29, 34, 34, 34, 29,
                                   29, 29, 27, 27, 29, 29, 32, 32, 34, 34, 37, 38, 37, 35, 35, 34,
                                   35, 38, 38, 40, 40, 40, 48, 48, 46, 46, 56, 56, 58, 69, 69, 83};

// Keeps the unread bits at the top of bfr and adds whole bytes until 25 to 32 bits are valid. With
// incnt at 22, one byte goes in at shift 2 and incnt becomes 30. The bits below the valid ones
// must be zero, because new bytes are ORed in.
void fill() {
    while (h.incnt <= 24) {
        uint32_t byte = 0;
        if (h.rdptr < h.rdend)
            byte = *h.rdptr++;
        else
            ++padBytes;
        h.bfr |= byte << (24 - h.incnt);
        h.incnt += 8;
    }
}

void readMatrix(uint8_t *m) {
    // Stored in zigzag order, as transmitted.
    for (int i = 0; i < 64; ++i) m[i] = static_cast<uint8_t>(Get_Bits(8));
}

void sequence_header() {
    // These are the low 12 bits of each size; sequence_extension puts two more above them.
    h.horizontal_size = static_cast<int32_t>(Get_Bits(12));
    h.vertical_size = static_cast<int32_t>(Get_Bits(12));
    h.aspect_ratio_information = static_cast<int32_t>(Get_Bits(4));
    h.frame_rate_code = static_cast<int32_t>(Get_Bits(4));
    h.bit_rate_value = static_cast<int32_t>(Get_Bits(18));
    Get_Bits1();  // marker
    h.vbv_buffer_size = static_cast<int32_t>(Get_Bits(10));
    h.constrained_parameters_flag = static_cast<int32_t>(Get_Bits1());
    if (Get_Bits1())
        readMatrix(h.intra_quantizer_matrix);
    else
        std::memcpy(h.intra_quantizer_matrix, default_intra, 64);
    if (Get_Bits1())
        readMatrix(h.non_intra_quantizer_matrix);
    else
        std::memset(h.non_intra_quantizer_matrix, 16, 64);
    // The chroma matrices start equal to the luma ones, and quant_matrix_extension may replace
    // them later.
    std::memcpy(h.chroma_intra_quantizer_matrix, h.intra_quantizer_matrix, 64);
    std::memcpy(h.chroma_non_intra_quantizer_matrix, h.non_intra_quantizer_matrix, 64);
}

void sequence_extension() {
    h.mpeg2 = 1;
    h.profile_and_level_indication = static_cast<int32_t>(Get_Bits(8));
    h.progressive_sequence = static_cast<int32_t>(Get_Bits1());
    h.chroma_format = static_cast<int32_t>(Get_Bits(2));
    // Each initialiser is complete before the next one starts, so hext is read before vext as the
    // stream requires.
    const int32_t hext = static_cast<int32_t>(Get_Bits(2)), vext = static_cast<int32_t>(Get_Bits(2));
    const int32_t brext = static_cast<int32_t>(Get_Bits(12));
    Get_Bits1();  // marker
    const int32_t vbvext = static_cast<int32_t>(Get_Bits(8));
    h.low_delay = static_cast<int32_t>(Get_Bits1());
    h.frame_rate_extension_n = static_cast<int32_t>(Get_Bits(2));
    h.frame_rate_extension_d = static_cast<int32_t>(Get_Bits(5));
    // The mask keeps the low 12 bits, so a repeated extension replaces the high bits instead of
    // piling them up. With hext 1 and a low part of 904, the width is 4096 + 904 = 5000.
    h.horizontal_size = (hext << 12) | (h.horizontal_size & 0x0FFF);
    h.vertical_size = (vext << 12) | (h.vertical_size & 0x0FFF);
    h.bit_rate_value += brext << 18;
    h.vbv_buffer_size += vbvext << 10;
    // The extension's quotient in integers, as the stream defines it.
    h.frame_rate = MPEG_frameRateValue(h.frame_rate_code) *
                   static_cast<float>((h.frame_rate_extension_n + 1) / (h.frame_rate_extension_d + 1));
}

void sequence_display_extension() {
    h.video_format = static_cast<int32_t>(Get_Bits(3));
    h.color_description = static_cast<int32_t>(Get_Bits1());
    // Without the flag the three colour fields are absent from the stream, and the record keeps
    // its earlier values.
    if (h.color_description) {
        h.color_primaries = static_cast<int32_t>(Get_Bits(8));
        h.transfer_characteristics = static_cast<int32_t>(Get_Bits(8));
        h.matrix_coefficients = static_cast<int32_t>(Get_Bits(8));
    }
    h.display_horizontal_size = static_cast<int32_t>(Get_Bits(14));
    Get_Bits1();
    h.display_vertical_size = static_cast<int32_t>(Get_Bits(14));
}

void quant_matrix_extension() {
    if (Get_Bits1()) readMatrix(h.intra_quantizer_matrix), std::memcpy(h.chroma_intra_quantizer_matrix, h.intra_quantizer_matrix, 64);
    if (Get_Bits1())
        readMatrix(h.non_intra_quantizer_matrix),
            std::memcpy(h.chroma_non_intra_quantizer_matrix, h.non_intra_quantizer_matrix, 64);
    // The chroma loads must come after the luma ones, which overwrite the chroma matrices with
    // their own copy.
    if (Get_Bits1()) readMatrix(h.chroma_intra_quantizer_matrix);
    if (Get_Bits1()) readMatrix(h.chroma_non_intra_quantizer_matrix);
}

void picture_coding_extension() {
    h.f_code[0][0] = static_cast<int32_t>(Get_Bits(4));
    h.f_code[0][1] = static_cast<int32_t>(Get_Bits(4));
    h.f_code[1][0] = static_cast<int32_t>(Get_Bits(4));
    h.f_code[1][1] = static_cast<int32_t>(Get_Bits(4));
    h.intra_dc_precision = static_cast<int32_t>(Get_Bits(2));
    h.picture_structure = static_cast<int32_t>(Get_Bits(2));
    h.top_field_first = static_cast<int32_t>(Get_Bits1());
    h.frame_pred_frame_dct = static_cast<int32_t>(Get_Bits1());
    h.concealment_motion_vectors = static_cast<int32_t>(Get_Bits1());
    h.q_scale_type = static_cast<int32_t>(Get_Bits1());
    h.intra_vlc_format = static_cast<int32_t>(Get_Bits1());
    h.alternate_scan = static_cast<int32_t>(Get_Bits1());
    h.repeat_first_field = static_cast<int32_t>(Get_Bits1());
    h.chroma_420_type = static_cast<int32_t>(Get_Bits1());
    h.progressive_frame = static_cast<int32_t>(Get_Bits1());
    h.composite_display_flag = static_cast<int32_t>(Get_Bits1());
    // Twenty bits fit in one call, since the window holds at least 25 after a fill; they are read
    // just to step over them.
    if (h.composite_display_flag) Get_Bits(20);  // v_axis .. sub_carrier_phase
}

void extension_and_user_data() {
    next_start_code();
    while (!h.overrun) {
        // All 32 bits are valid here because next_start_code has left the window byte aligned. A
        // code of another kind is not consumed, so Get_Hdr finds it again.
        const uint32_t code = Show_Bits(32);
        if (code != EXTENSION_START_CODE && code != USER_DATA_START_CODE) break;
        Flush_Buffer32();
        if (code == EXTENSION_START_CODE) {
            switch (Get_Bits(4)) {
            case 1: sequence_extension(); break;
            case 2: sequence_display_extension(); break;
            case 3: quant_matrix_extension(); break;
            case 8: picture_coding_extension(); break;
            default: break;  // copyright, scalable and picture display data are passed over
            }
        }
        next_start_code();
    }
}

void group_of_pictures_header() {
    h.drop_flag = static_cast<int32_t>(Get_Bits1());
    h.hour = static_cast<int32_t>(Get_Bits(5));
    h.minute = static_cast<int32_t>(Get_Bits(6));
    Get_Bits1();
    h.sec = static_cast<int32_t>(Get_Bits(6));
    h.frame = static_cast<int32_t>(Get_Bits(6));
    h.closed_gop = static_cast<int32_t>(Get_Bits1());
    h.broken_link = static_cast<int32_t>(Get_Bits1());
    // A new group restarts the temporal-reference count from its base.
    h.temp_ref_base = h.true_framenum + 1;
    extension_and_user_data();
}

void picture_header() {
    h.temporal_reference = static_cast<int32_t>(Get_Bits(10));
    h.picture_coding_type = static_cast<int32_t>(Get_Bits(3));
    h.vbv_delay = static_cast<int32_t>(Get_Bits(16));
    // Types 2 and 3 are P and B pictures. Other types carry no vector fields, and the record then
    // keeps the values of an earlier picture.
    if (h.picture_coding_type == 2 || h.picture_coding_type == 3) {
        h.full_pel_forward_vector = static_cast<int32_t>(Get_Bits1());
        h.forward_f_code = static_cast<int32_t>(Get_Bits(3));
    }
    if (h.picture_coding_type == 3) {
        h.full_pel_backward_vector = static_cast<int32_t>(Get_Bits1());
        h.backward_f_code = static_cast<int32_t>(Get_Bits(3));
    }
    while (Get_Bits1() && !h.overrun) Get_Bits(8);  // extra_information_picture
    // On a cleared record the first group sets temp_ref_base to 0 + 1, so its picture with
    // temporal_reference 2 becomes number 3.
    h.true_framenum = h.temp_ref_base + h.temporal_reference;
    h.last_temporal_reference = h.temporal_reference;
    extension_and_user_data();
}

}  // namespace

float MPEG_frameRateValue(int32_t code) {
    static const float values[9] = {0.0f, 24000.0f / 1001.0f, 24.0f, 25.0f, 30000.0f / 1001.0f,
                                    30.0f, 50.0f, 60000.0f / 1001.0f, 60.0f};
    // Reserved codes give -1, which stays negative or zero when sequence_extension scales it, so
    // the codec's Init refuses the stream.
    if (code < 0 || code > 15) return -1.0f;
    return code <= 8 ? values[code] : -1.0f;
}

void Initialize_Buffer(const uint8_t *data, int32_t size) {
    // The data are not copied, so they must outlive the reading. Just the reader's state is reset;
    // header values from an earlier stream stay until the caller clears the record.
    h.rdptr = data;
    h.rdend = data + (size > 0 ? size : 0);
    h.bfr = 0;
    h.incnt = 0;
    h.overrun = 0;
    padBytes = 0;
    fill();
}

// n may be at most 32, and above 25 the result is sure to be complete only at a byte boundary.
// Zero is handled apart because shifting a 32-bit word by 32 is undefined.
uint32_t Show_Bits(int32_t n) { return n <= 0 ? 0 : h.bfr >> (32 - n); }

// A step of at most 16 stays below the 25 valid bits that fill guarantees. When the data are used
// up exactly, four padding bytes fill the window and 32 is not greater than incnt, so there is no
// overrun yet; one bit more leaves incnt at 31 and sets the flag.
void Flush_Buffer(int32_t n) {
    while (n > 0) {
        const int32_t step = n > 16 ? 16 : n;
        h.bfr <<= step;
        h.incnt -= step;
        n -= step;
        // Bits past the end were consumed once the padding is no longer
        // all inside the window.
        if (padBytes * 8 > h.incnt) h.overrun = 1;
        fill();
    }
}

uint32_t Get_Bits(int32_t n) {
    const uint32_t v = Show_Bits(n);
    Flush_Buffer(n);
    return v;
}

uint32_t Get_Bits1() { return Get_Bits(1); }

void Flush_Buffer32() {
    Flush_Buffer(16);
    Flush_Buffer(16);
}

uint32_t Get_Bits32() {
    // The high half is read in its own statement because the operands of | have no fixed order of
    // evaluation.
    const uint32_t hi = Get_Bits(16);
    return hi << 16 | Get_Bits(16);
}

void next_start_code() {
    // Bytes enter the window whole, so incnt & 7 is what remains of the current one: 10 bits past
    // a boundary incnt is 30, and 6 bits are dropped. The start code found stays in the window.
    Flush_Buffer(h.incnt & 7);
    while (Show_Bits(24) != 1 && !h.overrun) Flush_Buffer(8);
}

int32_t Get_Hdr() {
    for (;;) {
        next_start_code();
        if (h.overrun) return 0;
        const uint32_t code = Get_Bits32();
        switch (code) {
        case SEQUENCE_HEADER_CODE:
            sequence_header();
            extension_and_user_data();
            break;
        case GROUP_START_CODE: group_of_pictures_header(); break;
        case PICTURE_START_CODE:
            picture_header();
            // picture_header ends by scanning for the next start code, so a picture header with no
            // start code after it counts as data run out.
            return h.overrun ? 0 : 1;
        case SEQUENCE_END_CODE: return 0;
        // Slices and other codes need no skipping here, as the next search runs past their
        // contents.
        default: break;
        }
        if (h.overrun) return 0;
    }
}

}  // namespace AVLU
