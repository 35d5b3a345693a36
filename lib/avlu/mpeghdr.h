// MPEG-2 video header reading (the header syntax of ISO/IEC 13818-2): the
// sequence header and its extensions, group-of-pictures and picture
// headers, up to the first picture header.  The values of the last headers
// read stay in one process-wide record.  The bit reader is bounded by the
// buffer it is given: reading past its end gives zero bits and sets the
// overrun flag, which ends header reading.
#pragma once
#include <cstdint>

namespace AVLU {

struct MPEG_HEADERS {
    int32_t horizontal_size, vertical_size;
    int32_t aspect_ratio_information, frame_rate_code;
    int32_t bit_rate_value, vbv_buffer_size;
    int32_t constrained_parameters_flag;
    uint8_t intra_quantizer_matrix[64], non_intra_quantizer_matrix[64];
    uint8_t chroma_intra_quantizer_matrix[64], chroma_non_intra_quantizer_matrix[64];
    // sequence extension
    int32_t profile_and_level_indication, progressive_sequence, chroma_format;
    int32_t low_delay, frame_rate_extension_n, frame_rate_extension_d;
    // sequence display extension
    int32_t video_format, color_description, color_primaries, transfer_characteristics, matrix_coefficients;
    int32_t display_horizontal_size, display_vertical_size;
    // group of pictures
    int32_t drop_flag, hour, minute, sec, frame, closed_gop, broken_link;
    // picture header and picture coding extension
    int32_t temporal_reference, picture_coding_type, vbv_delay;
    int32_t full_pel_forward_vector, forward_f_code, full_pel_backward_vector, backward_f_code;
    int32_t f_code[2][2];
    int32_t intra_dc_precision, picture_structure, top_field_first, frame_pred_frame_dct;
    int32_t concealment_motion_vectors, q_scale_type, intra_vlc_format, alternate_scan;
    int32_t repeat_first_field, chroma_420_type, progressive_frame, composite_display_flag;
    int32_t true_framenum, temp_ref_base, last_temporal_reference;
    int32_t mpeg2;          // a sequence extension was read
    float frame_rate;       // from the sequence extension; 0 without
    // bit reader
    const uint8_t *rdptr, *rdend;
    uint32_t bfr;
    int32_t incnt;
    int32_t overrun;
};
extern MPEG_HEADERS mpeg_hdr;

enum : uint32_t {
    PICTURE_START_CODE = 0x100,
    USER_DATA_START_CODE = 0x1B2,
    SEQUENCE_HEADER_CODE = 0x1B3,
    EXTENSION_START_CODE = 0x1B5,
    SEQUENCE_END_CODE = 0x1B7,
    GROUP_START_CODE = 0x1B8,
};

// frame_rate_value by frame_rate_code: 0 for code 0, -1 for 9 to 15.
float MPEG_frameRateValue(int32_t code);

void Initialize_Buffer(const uint8_t *data, int32_t size);
uint32_t Show_Bits(int32_t n);
void Flush_Buffer(int32_t n);
uint32_t Get_Bits(int32_t n);
uint32_t Get_Bits1();
uint32_t Get_Bits32();
void Flush_Buffer32();
void next_start_code();
// Reads headers up to the next picture header: 1 there, 0 at a
// sequence_end_code or when the data run out.
int32_t Get_Hdr();

}  // namespace AVLU
